// The Advanced header panel: every header field, the live rebuild of the 16 header bytes, and
// Save, Reload, Generate and Clear.
#pragma once

#include "app/control_look.h"
#include "editor/header_fields.h"
#include "editor/nes2_record.h"
#include "header/nes_class.h"

#include <string>

struct app_state;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class clickable_label;
class error_guard;
class panel_host;
class nes2_section;
class radio_group;

class advanced_panel : public group_box {
    Q_OBJECT

  public:
    advanced_panel(QWidget* window, app_state& state, const error_guard& guard, panel_host& host);

    // Opens the panel on the header read last, discarding edits.
    void open();
    // Reads the panel's file again and opens the panel on it.
    void reload();

  private:
    void create_controls();
    void connect_controls();
    // Rebuilds the header from the fields; runs on every change of a field.
    void hdr_boxChange();
    void SpeedButton9Click();
    void SpeedButton12Click();
    void SpeedButton6Click();
    void clear_fields();
    // Fills the records from the header bytes and the fields from info; every field set
    // runs the rebuild.
    void fill_fields(const zeziver::NES_class& info, const std::string& header_bytes);
    zeziver::header_fields read_header_fields() const;
    // NES 2.0 mode: the section below the iNES fields shows, the iNES-only RAM, region and VS
    // fields hide, and the box grows by the section; iNES mode keeps the original layout.
    void set_nes2_mode(bool nes2);
    void fill_nes2_fields(const zeziver::NES_class& info, const std::string& header_bytes);
    // The NES 2.0 fields as typed; bad numbers are put right in their edits or thrown.
    zeziver::nes2_fields read_nes2_fields();
    void rebuild_nes2();
    // iNES -> NES 2.0 at once; NES 2.0 -> iNES after asking when values would be lost.
    void convert();
    // The Modified mark and Save for a rebuilt or saved header.
    void show_modified(bool modified);
    void save_header_in_place(const std::string& header_bytes);
    void save_new_header_file(const std::string& header_bytes);

    // Whether the panel edits a NES 2.0 header, and the bytes that mode started from (as read
    // or as converted), whose size forms and unnamed bits a rebuild keeps.
    bool nes2_mode_ = false;
    std::string nes2_reference_;

    app_state& state_;
    const error_guard& guard_;
    panel_host& host_;

    QLineEdit* hex_record_edit;
    QLineEdit* full_record_edit;
    QLineEdit* signature_edit;
    QLineEdit* prg_size_edit;
    QLineEdit* chr_size_edit;
    QLabel* ram_size_caption;
    QLineEdit* ram_size_edit;
    QLineEdit* mapper_edit;
    QComboBox* mapper_selector;
    QCheckBox* vs_system_box;
    clickable_label* vs_system_caption;
    QCheckBox* trainer_box;
    clickable_label* trainer_caption;
    QCheckBox* four_screen_box;
    clickable_label* four_screen_caption;
    QCheckBox* battery_box;
    clickable_label* battery_caption;
    radio_group* mirroring_group;
    radio_group* region_group;
    QLabel* modified_mark;
    QToolButton* generate_button;
    QToolButton* clear_button;
    QToolButton* reload_button;
    QToolButton* save_button;
    QToolButton* close_button;
    QToolButton* convert_button;
    nes2_section* nes2_fields_section;
};
