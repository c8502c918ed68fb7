// The Advanced header panel: every header field, the live rebuild of the 16 header bytes, and
// Save, Reload, Generate and Clear.
#pragma once

#include "app/widgets/control_look.h"
#include "database/cartridge_entry.h"
#include "editor/header_editor_model.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
    advanced_panel(QWidget* window, app_state& shared, const error_guard& guard, panel_host& host);

    // Opens the panel on the window's current ROM, discarding edits.
    void open();
    // Whether the open panel edits the header of this file.
    bool shows_file(const std::string& path) const;
    // Reads the panel's file again and shows its header, discarding edits.
    void reload();
    // Save: the edited header into the panel's file, or into a new header file when the panel
    // has none (after Generate). Runs guarded, as the Save button does.
    void save();
    // Every field from another decoded header (a database entry), as edits of the panel's
    // header: Save then writes them into the panel's file.
    void take_fields(const zeziver::NES_class& info);
    // The fields the cartridge database's entry for the panel's file gives (iNES when the
    // entry fits iNES, else NES 2.0), for the user to look at and Save.
    void fill_from_database();

  private:
    void create_controls();
    void connect_controls();
    // The panel's file and the header it edits; an empty path: none (nothing to edit).
    void show_header(const std::string& path, const zeziver::NES_class& info);
    // The number fields of the iNES layout and the model's fields they show.
    std::array<std::pair<QLineEdit*, zeziver::number_field>, 4> number_edits() const;
    // A user's change handed to the model; the controls then show the model again, also
    // when the change was refused.
    void edit(const std::function<void()>& change);
    // The controls show the model: fields, records, the Modified mark and Save. Nothing shown
    // runs a handler: only the user's own actions edit.
    void show_model();
    // Save: the edited header written into the panel's file, or into a new header file.
    void SpeedButton9Click();
    // Generate: a new clear header in the panel, for no file.
    void SpeedButton12Click();
    // The panel's Clear: the file's dirty header cleaned and shown again.
    void SpeedButton6Click();
    // NES 2.0 mode: the section below the iNES fields shows, the iNES-only RAM, region and VS
    // fields hide, and the box grows by the section; iNES mode keeps the original layout.
    void set_nes2_mode(bool nes2);
    // The model in a mode it has just taken: the layout of that mode and its fields.
    void show_new_mode();
    // iNES -> NES 2.0 at once; NES 2.0 -> iNES after asking when values would be lost.
    void convert();
    void save_header_in_place(const std::string& header_bytes);
    void save_new_header_file(const std::string& header_bytes);

    zeziver::header_editor_model model_;

    app_state& shared_;
    const error_guard& guard_;
    panel_host& host_;
    // The file whose header the panel shows: Save, Reload and the panel's Clear act on it
    // alone, whatever the list selects meanwhile. Empty: none (Save then asks for a name).
    std::string file_;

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
    QToolButton* database_button;
    // The panel's file's entry in the cartridge databases, and the header it was opened on.
    std::optional<zeziver::cartridge_entry> database_entry_;
    zeziver::NES_class database_header_;
    nes2_section* nes2_fields_section;
};
