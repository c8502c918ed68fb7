// The Splice panel: header, PRG and CHR files and the output they are joined into.
#pragma once

#include "app/panels/splice/splice_state.h"
#include "app/widgets/control_look.h"

#include <array>
#include <string>

struct app_state;
class QLineEdit;
class QProgressBar;
class QToolButton;
class error_guard;
class panel_host;

class splice_panel : public group_box {
    Q_OBJECT

  public:
    splice_panel(QWidget* window, app_state& shared, const error_guard& guard, panel_host& host);

    // Opens the panel with every file still to choose.
    void open();

    splice_state state;

  private:
    // A path typed, pasted or dropped into edit is the file chosen; a dropped one shows its
    // name without the folder.
    void take_typed_and_dropped_paths(std::string& chosen, QLineEdit* edit);
    // The four input edits and the output edit.
    std::array<QLineEdit*, 5> input_and_output_edits() const;
    // Clears the chosen input paths (the output's survives closing).
    void forget_inputs();
    // Lets the user pick one input file; the edit shows its name without the folder.
    void choose_input(std::string& chosen, QLineEdit* edit);
    // The output's "...": the file to write chosen in the save dialog.
    void SpeedButton21Click();
    // Any of the edits changed: Splice is offered once the header, PRG and output are named.
    void Edit4Change();
    // Splice: the pieces joined into the output, the panel closed.
    void SpeedButton20Click();
    // X: the inputs forgotten, the panel closed.
    void SpeedButton22Click();

    app_state& shared_;
    const error_guard& guard_;
    panel_host& host_;

    QLineEdit* header_file_edit;
    QToolButton* header_file_button;
    QLineEdit* prg_file_edit;
    QToolButton* prg_file_button;
    QLineEdit* chr_file_edit;
    QToolButton* chr_file_button;
    // What a split found after the CHR data: optional, joined last.
    QLineEdit* rest_file_edit;
    QToolButton* rest_file_button;
    QProgressBar* progress_bar;
    QLineEdit* output_file_edit;
    QToolButton* output_file_button;
    QToolButton* splice_button;
    QToolButton* close_button;
};
