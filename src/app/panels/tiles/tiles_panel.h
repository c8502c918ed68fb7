// The tiles view: the selected ROM's CHR ROM as 8 x 8 tiles in a chosen palette, and its
// picture saved as PNG.
#pragma once

#include "app/widgets/control_look.h"

#include <QImage>

#include <string>

struct app_state;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class error_guard;
class panel_host;

class tiles_panel : public group_box {
    Q_OBJECT

  public:
    tiles_panel(QWidget* window, app_state& shared, const error_guard& guard, panel_host& host);

    // Reads the selected ROM's CHR data and opens the panel on its tiles.
    void open();

  private:
    void show_palette();
    void save_png();

    app_state& shared_;
    const error_guard& guard_;
    panel_host& host_;
    // The ROM the panel shows, and its tiles as colour numbers (an 8-bit indexed image).
    std::string rom_file_;
    QImage sheet_;

    QLabel* rom_name_label;
    QScrollArea* sheet_scroll;
    QLabel* sheet_view;
    QLabel* no_chr_label;
    QComboBox* palette_selector;
    QLabel* size_label;
    QToolButton* save_button;
    QToolButton* close_button;
};
