// The information panel: the title with its wave, the selected ROM's summary, the header's
// Clear, Advanced and the list's filter.
#pragma once

#include "header/nes_class.h"

#include <QFrame>

#include <string>

class QCheckBox;
class QLabel;
class QScrollArea;
class QToolButton;

// What the cartridge databases say of the ROM, for the summary: its lines (CR LF ends), the
// first red_lines of them red (the header differs from the entry: the count and each one).
struct summary_database_lines {
    std::string text;
    int red_lines = 0;
};

class summary_panel : public QFrame {
    Q_OBJECT

  public:
    explicit summary_panel(QWidget* window);

    // Controls that keep to the panel's bottom follow its height.
    void lay_out();
    // The summary of a header read, Clear shown when a ROM's header is dirty; the databases'
    // lines, when databases are loaded, come right after its first line.
    void show_rom(const zeziver::NES_class& info, const summary_database_lines& database = {});
    // No ROM selected, Clear hidden.
    void show_no_rom();
    // No ROM selected, said in the summary alone.
    void show_no_rom_text();
    void set_advanced_enabled(bool enabled);
    // Tiles is offered while a ROM's summary shows and no tool panel is open.
    void set_tiles_enabled(bool enabled);
    bool nes_only() const;
    // Sets the filter's tick without telling anyone.
    void set_nes_only(bool nes_only);
    // One step of the title wave; it waits while Clear covers its corner.
    void advance_wave();

    // Phase of the title wave, 0 to 62.
    int wave_phase = 0;

  signals:
    void clear_clicked();
    void advanced_clicked();
    void tiles_clicked();
    void filter_toggled(bool nes_only);

  private:
    void update_tiles_button();

    QLabel* title_label;
    QToolButton* clear_button;
    // The summary scrolls when it is longer than the panel, as a NES 2.0 summary can be.
    QScrollArea* summary_scroll;
    QLabel* summary_label;
    QToolButton* advanced_button;
    QToolButton* tiles_button;
    bool rom_shown_ = false;
    bool tiles_allowed_ = true;
    QCheckBox* nes_only_box;
};
