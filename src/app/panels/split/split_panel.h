// The Split panel: chips for the selected ROM, the output folder, and the split itself.
#pragma once

#include "app/panels/split/split_state.h"
#include "app/widgets/control_look.h"
#include "tools/split_rom.h"

struct app_state;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class clickable_label;
class error_guard;
class panel_host;

class split_panel : public group_box {
    Q_OBJECT

  public:
    split_panel(QWidget* window, app_state& shared, const error_guard& guard, panel_host& host);

    // Opens the panel on the ROM read last and the current folder.
    void open();

    split_state state;

  private:
    // A chip picked on either selector: its copies shown, a chip too small raised to fit.
    void PRTChange();
    // "...": the output folder chosen, and listed in the browser.
    void SpeedButton16Click();
    // Split: the chip images written into the output folder, the panel closed.
    void SpeedButton14Click();
    void show_output_folder();

    app_state& shared_;
    const error_guard& guard_;
    panel_host& host_;
    // The chips and copies the split writes with, as the selectors and labels show them.
    zeziver::chip_choice prg_chip;
    zeziver::chip_choice chr_chip;

    // The name of the ROM the panel splits, beside the caption.
    QLabel* rom_name_label;
    QComboBox* prg_chip_selector;
    QLabel* prg_copies_label;
    QComboBox* chr_chip_selector;
    QLabel* chr_copies_label;
    QProgressBar* progress_bar;
    QLineEdit* output_folder_edit;
    QToolButton* folder_button;
    QCheckBox* header_apart_box;
    clickable_label* header_apart_caption;
    QToolButton* split_button;
    QToolButton* close_button;
};
