// The Advanced header panel: every header field, the live rebuild of the 16 header bytes, and
// Save, Reload, Generate and Clear.
#include "app/panels/advanced/advanced_panel.h"

#include "app/dialogs/dialog_texts.h"
#include "app/panels/advanced/nes2_section.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/widgets/radio_group.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"
#include "database/entry_header.h"
#include "database/header_comparison.h"
#include "editor/header_record.h"
#include "editor/header_writer.h"
#include "editor/hex_text.h"
#include "editor/nes2_record.h"
#include "header/ines_header.h"
#include "header/mapper_names.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include <utility>

namespace {

// The Modified mark is always there; only its colour tells.
const QColor modified_colour{200, 55, 55};
const QColor unmodified_colour{45, 45, 45};
const QColor mark_colour_at_creation{44, 44, 44};

constexpr int check_box_size = 17;

// The iNES layout's size, and its bottom row: the Modified mark and the buttons, which the
// NES 2.0 section takes the place of and moves down below it.
constexpr QSize ines_size{361, 193};
// Buttons 22 high end at 189, just inside the iNES layout's height of 193.
constexpr int bottom_row_top = 167;
constexpr int modified_mark_top = 176;

// A flag's box keeps a white indicator with a black tick whatever its text colour, so that a
// tick reads on the grey panel.
void show_tick_legibly(QCheckBox* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}

// The box itself has no text: its caption is a separate clickable label beside it, which
// connect_controls ties to the box.
QCheckBox* make_flag_box(QWidget* parent, const char* name, const QPoint& at,
                         const QColor& text = colours::black)
{
    QCheckBox* box = make_check_box(parent, name, QString(),
                                    QRect(at, QSize(check_box_size, check_box_size)), text);
    box->setCursor(Qt::PointingHandCursor);
    show_tick_legibly(box);
    return box;
}

} // namespace

advanced_panel::advanced_panel(QWidget* window, app_state& shared, const error_guard& guard,
                               panel_host& host)
    : group_box(window, QStringLiteral("Advanced iNES Information")), shared_(shared),
      guard_(guard), host_(host)
{
    dress_tool_panel(this, "AdvancedBox", ines_size, colours::panel_grey);
    // The controls must exist before connect_controls, which hands their pointers to Qt and copies
    // some of them into its tables.
    create_controls();
    connect_controls();
}

void advanced_panel::create_controls()
{
    QWidget* box = this;
    make_label(box, "Label19", QStringLiteral("HEX record"), QPoint(8, 27), colours::silver);
    // Both record edits are output only: show_model fills them from the model, and no handler
    // reads them back.
    hex_record_edit = make_edit(box, "hex_box", QRect(72, 24, 273, 19));
    hex_record_edit->setReadOnly(true);
    make_label(box, "Label13", QStringLiteral("Full record"), QPoint(8, 51), colours::silver);
    full_record_edit = make_edit(box, "full_box", QRect(72, 48, 177, 19));
    full_record_edit->setReadOnly(true);

    make_label(box, "Label6", QStringLiteral("Header"), QPoint(8, 75), colours::silver);
    signature_edit = make_edit(box, "hdr_box", QRect(64, 72, 41, 15), 4);
    make_label(box, "Label7", QStringLiteral("PRG"), QPoint(8, 94), colours::silver);
    // The lengths given here, 4 for the sizes and 3 for the mapper, are the iNES ones that
    // set_nes2_mode(false) sets again; change them in both places.
    prg_size_edit = make_edit(box, "prg_box", QRect(64, 91, 41, 15), 4);
    make_label(box, "Label8", QStringLiteral("CHR"), QPoint(8, 113), colours::silver);
    chr_size_edit = make_edit(box, "chr_box", QRect(64, 110, 41, 15), 4);
    ram_size_caption =
        make_label(box, "Label14", QStringLiteral("RAM"), QPoint(8, 132), colours::silver);
    ram_size_edit = make_edit(box, "ram_box", QRect(64, 129, 41, 15), 4);
    make_label(box, "Label15", QStringLiteral("Mapper"), QPoint(8, 151), colours::silver);
    mapper_edit = make_edit(box, "mapp_box", QRect(64, 148, 41, 15), 3);
    for (QLineEdit* edit : {prg_size_edit, chr_size_edit, ram_size_edit, mapper_edit})
        edit->setText(QStringLiteral("0"));

    mapper_selector = make_combo_box(box, "ComboBox1", QRect(112, 146, 233, 17), 11);
    // The names go in unsorted, so that a row of the drop-down is an index into mapper_names.
    // pick_mapper_name and mapper_name_index exchange that index with the model.
    for (const std::string_view name : zeziver::mapper_names)
        mapper_selector->addItem(latin1_text(name));
    // A drop-down starts without a selection until the panel picks one.
    mapper_selector->setCurrentIndex(-1);

    vs_system_box = make_flag_box(box, "CheckBox5", QPoint(112, 72));
    vs_system_caption = make_clickable_label(box, "Label12", QStringLiteral("VS-System cartridge"),
                                             QPoint(127, 75), colours::aqua);
    trainer_box = make_flag_box(box, "CheckBox4", QPoint(112, 88));
    trainer_caption = make_clickable_label(box, "Label11", QStringLiteral("A 512-byte trainer"),
                                           QPoint(127, 91), colours::aqua);
    four_screen_box = make_flag_box(box, "CheckBox3", QPoint(112, 104));
    four_screen_caption = make_clickable_label(box, "Label10", QStringLiteral("Four-screen VRAM"),
                                               QPoint(127, 107), colours::aqua);
    battery_box = make_flag_box(box, "CheckBox2", QPoint(112, 120), colours::silver);
    battery_caption = make_clickable_label(box, "Label9", QStringLiteral("Battery-backed RAM"),
                                           QPoint(127, 123), colours::aqua);

    // The order of the items matters: item 0 is vertical and item 1 horizontal, both in the click
    // handler and in show_model. The region group below works the same way, with NTSC as item 0.
    mirroring_group = new radio_group(
        box, "RadioGroup1", QStringLiteral("Mirroring"),
        {latin1_text(zeziver::vertical_text), latin1_text(zeziver::horizontal_text)},
        QRect(256, 48, 89, 41), colours::red, colours::grey);
    region_group = new radio_group(box, "RadioGroup2", QStringLiteral("Region"),
                                   {QStringLiteral("NTSC"), QStringLiteral("PAL")},
                                   QRect(256, 96, 89, 41), colours::red, colours::grey);

    modified_mark = make_label(box, "Label20", QStringLiteral("**Modified**"),
                               QPoint(8, modified_mark_top), mark_colour_at_creation);

    generate_button = make_flat_button(box, "SpeedButton12", QStringLiteral("Generate"),
                                       QRect(96, bottom_row_top, 63, 22), colours::red,
                                       QStringLiteral("Generate new clear iNes header"));
    clear_button = make_flat_button(box, "SpeedButton6", QStringLiteral("Clear"),
                                    QRect(160, bottom_row_top, 63, 22), colours::lime,
                                    QStringLiteral("Clear iNes header"));
    // Clear, Reload, Save and Database start disabled, as no file is shown yet. show_header later
    // decides on Clear, Reload and Database, and show_model on Save.
    clear_button->setEnabled(false);
    reload_button = make_flat_button(box, "SpeedButton10", QStringLiteral("Reload"),
                                     QRect(224, bottom_row_top, 63, 22), colours::splice_blue,
                                     QStringLiteral("Reload iNes header from file"));
    reload_button->setEnabled(false);
    save_button = make_flat_button(box, "SpeedButton9", QStringLiteral("Save"),
                                   QRect(288, bottom_row_top, 63, 22), colours::red,
                                   QStringLiteral("Save iNes header"));
    save_button->setEnabled(false);
    close_button = make_flat_button(box, "SpeedButton11", QStringLiteral("X"),
                                    QRect(344, 8, 15, 17), colours::red);
    set_close_button(close_button);
    // Ctrl+S presses Save while the panel shows; nothing while Save is off.
    auto* save_key = new QShortcut(QKeySequence::Save, this);
    connect(save_key, &QShortcut::activated, this, [this] {
        if (isVisible())
            save_button->click();
    });

    // Beside the caption, where the iNES layout leaves room.
    convert_button = make_flat_button(box, "convert_button", QStringLiteral("to NES 2.0"),
                                      QRect(256, 3, 81, 18), colours::orange,
                                      QStringLiteral("Convert the header to NES 2.0 or to iNES"));
    database_button = make_flat_button(
        box, "database_button", QStringLiteral("Database"), QRect(184, 3, 65, 18), colours::orange,
        QStringLiteral("Fill the fields from the cartridge database's entry for this ROM"));
    database_button->setEnabled(false);
    // The section lies where the iNES layout has its buttons, so it must stay hidden until
    // set_nes2_mode moves them down.
    nes2_fields_section = new nes2_section(box);
    nes2_fields_section->move(8, bottom_row_top);
    nes2_fields_section->hide();
}

void advanced_panel::connect_controls()
{
    // Only the user's own actions edit: textEdited, clicked, idClicked and activated are not
    // raised when the panel shows the model.
    connect(signature_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Capturing by reference is enough here, because edit() runs the change before it returns
        // and keeps no copy of it.
        edit([&] { model_.set_signature(latin1_bytes(text)); });
    });
    // Each number field has two handlers: every keystroke goes to type_number, while finish_number
    // waits until the entry is left, so that a half-typed number is not treated as complete. The
    // field is captured by value, as the loop variable is gone when the signal comes.
    for (const auto& [number_edit, field] : number_edits()) {
        connect(number_edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            edit([&] { model_.type_number(field, latin1_bytes(text)); });
        });
        connect(number_edit, &QLineEdit::editingFinished, this,
                [this] { edit([this] { model_.finish_number(); }); });
    }
    // The pick only tells the model. edit() then shows the whole model again, so the mapper number
    // beside the list follows without code of its own.
    connect(mapper_selector, &QComboBox::activated, this,
            [this](int index) { edit([&] { model_.pick_mapper_name(index); }); });
    const std::pair<QCheckBox*, zeziver::flag_field> flags[] = {
        {battery_box, zeziver::flag_field::battery},
        {trainer_box, zeziver::flag_field::trainer},
        {four_screen_box, zeziver::flag_field::four_screen},
        {vs_system_box, zeziver::flag_field::vs_unisystem}};
    for (const auto& [box, flag] : flags)
        connect(box, &QCheckBox::clicked, this,
                [this, flag](bool on) { edit([&] { model_.set_flag(flag, on); }); });
    connect(mirroring_group->buttons(), &QButtonGroup::idClicked, this,
            [this](int item) { edit([&] { model_.set_vertical(item == 0); }); });
    connect(region_group->buttons(), &QButtonGroup::idClicked, this,
            [this](int item) { edit([&] { model_.set_ntsc(item == 0); }); });

    // A caption clicks its box, as the user would.
    const std::pair<clickable_label*, QCheckBox*> captions[] = {
        {battery_caption, battery_box},
        {four_screen_caption, four_screen_box},
        {trainer_caption, trainer_box},
        {vs_system_caption, vs_system_box}};
    // click() toggles the box and raises clicked, so the caption takes the same way into the model
    // as the box does. setChecked would change the tick without raising clicked, and the model
    // would not hear of it.
    for (const auto& [caption, box] : captions)
        connect(caption, &clickable_label::clicked, box, &QCheckBox::click);

    // The section reports its edits by signals and leaves the model to this panel, so its numbers
    // pass through the same edit() and type_number as the iNES fields.
    connect(nes2_fields_section, &nes2_section::number_edited, this,
            [this](zeziver::number_field field, const QString& text) {
                edit([&] { model_.type_number(field, latin1_bytes(text)); });
            });
    connect(nes2_fields_section, &nes2_section::number_left, this,
            [this] { edit([this] { model_.finish_number(); }); });
    // The choices are read from the section when the signal arrives and handed over as one set,
    // whichever selector changed.
    connect(nes2_fields_section, &nes2_section::choices_changed, this,
            [this] { edit([this] { model_.set_nes2_choices(nes2_fields_section->choices()); }); });

    guard_.connect(clear_button, &QToolButton::clicked, this, &advanced_panel::SpeedButton6Click);
    // A plain connect will do, as save() runs the guard itself for its other callers too. The
    // handlers joined through guard_.connect have no such guard of their own.
    connect(save_button, &QToolButton::clicked, this, &advanced_panel::save);
    guard_.connect(reload_button, &QToolButton::clicked, this, &advanced_panel::reload);
    connect(close_button, &QToolButton::clicked, this, [this] { host_.close_panel(this); });
    guard_.connect(generate_button, &QToolButton::clicked, this,
                   &advanced_panel::SpeedButton12Click);
    guard_.connect(convert_button, &QToolButton::clicked, this, &advanced_panel::convert);
    guard_.connect(database_button, &QToolButton::clicked, this,
                   &advanced_panel::fill_from_database);
}

// The single table of number fields: connect_controls wires each pair and show_model fills it, so
// a field added here gets both. The array size has to grow with it.
std::array<std::pair<QLineEdit*, zeziver::number_field>, 4> advanced_panel::number_edits() const
{
    return {{{prg_size_edit, zeziver::number_field::prg},
             {chr_size_edit, zeziver::number_field::chr},
             {ram_size_edit, zeziver::number_field::ram},
             {mapper_edit, zeziver::number_field::mapper}}};
}

// Every change of a field by the user comes through here. If change() throws, the local object
// below is destroyed while the exception leaves the lambda, so the controls show the model again
// before the guard deals with the error.
void advanced_panel::edit(const std::function<void()>& change)
{
    guard_.run([&] {
        // Shown again however the change ended: a refused entry stays as typed.
        struct shown_afterwards {
            advanced_panel* panel;
            // Destructors are noexcept by default, and this one may run while another exception is
            // on its way. An exception leaving show_model here would end the program.
            ~shown_afterwards() { panel->show_model(); }
        } shown{this};
        change();
    });
}

void advanced_panel::open()
{
    // The panel takes the window's current ROM now; a ROM whose header could not be read
    // leaves nothing to edit.
    const bool has_header = zeziver::has_current_header(shared_.rom_file, shared_.nes_info);
    // An empty path is the sign for no header: show_header then closes the model and does not use
    // the info for it.
    show_header(has_header ? shared_.rom_file : std::string(), shared_.nes_info);
    host_.open_panel(this);
}

void advanced_panel::show_header(const std::string& path, const zeziver::NES_class& info)
{
    const bool has_header = !path.empty();
    // reload() passes file_ itself as the path. Assigning it to itself changes nothing, but
    // setting file_ to any other value in this function would change path for the lines below.
    file_ = path;
    if (has_header)
        model_.open(info);
    else
        model_.close();
    clear_button->setEnabled(has_header && zeziver::can_clean_header(info));
    // The entry belongs to the file shown before. It is dropped first, so that a failed lookup, or
    // no databases at all, leaves none and turns Database off.
    database_entry_.reset();
    // Kept as it was read, apart from the model, so that edits made in the panel do not reach what
    // fill_from_database builds.
    database_header_ = info;
    if (has_header && shared_.cartridge_databases) {
        if (const auto match = zeziver::find_rom_match(*shared_.cartridge_databases, path, info))
            database_entry_ = match->entry;
    }
    database_button->setEnabled(database_entry_.has_value());
    reload_button->setEnabled(has_header);
    show_new_mode();
}

namespace {

// Only a text that differs is set, so that the cursor stays where the user types.
void show_text(QLineEdit* edit, const std::string& text)
{
    const QString shown = latin1_text(text);
    if (edit->text() != shown)
        edit->setText(shown);
}

} // namespace

// Works in one direction, from the model to the controls, and may run at any time. setText,
// setChecked and setCurrentIndex do not raise textEdited, clicked or activated, so showing the
// model does not come back as an edit.
void advanced_panel::show_model()
{
    const bool has_header = model_.mode() != zeziver::editor_mode::none;
    show_text(hex_record_edit, zeziver::bytes_to_hex(model_.built_bytes()));
    // Read only, so control bytes may show as symbols: 1Ah as an arrow, not an empty box.
    const QString full = visible_bytes_text(model_.full_record_text());
    if (full_record_edit->text() != full)
        full_record_edit->setText(full);
    show_text(signature_edit, model_.shown_signature());
    for (const auto& [number_edit, field] : number_edits())
        show_text(number_edit, model_.number_text(field));
    mapper_selector->setCurrentIndex(model_.mapper_name_index());
    battery_box->setChecked(model_.flag(zeziver::flag_field::battery));
    trainer_box->setChecked(model_.flag(zeziver::flag_field::trainer));
    four_screen_box->setChecked(model_.flag(zeziver::flag_field::four_screen));
    vs_system_box->setChecked(model_.flag(zeziver::flag_field::vs_unisystem));
    // Without a header neither item is selected (-1); otherwise vertical gives 0 and horizontal 1,
    // matching the order in which the group was made.
    mirroring_group->select(!has_header ? -1 : model_.vertical() ? 0 : 1);
    region_group->select(!has_header ? -1 : model_.ntsc() ? 0 : 1);
    if (model_.mode() == zeziver::editor_mode::nes2)
        nes2_fields_section->show_fields(model_);
    // Save and the mark ask the model the same question, so Save is on exactly when the mark is
    // lit.
    save_button->setEnabled(model_.modified());
    set_colours(modified_mark, model_.modified() ? modified_colour : unmodified_colour);
}

void advanced_panel::set_nes2_mode(bool nes2)
{
    // With a section_height of 78 the box grows by 80, from 193 to 273; the buttons move from 167
    // to 247 and the mark from 176 to 256. Positions are worked out from the constants and not
    // from where the controls stand, so setting the same mode twice moves nothing further.
    const int grown = nes2 ? nes2_section::section_height + 2 : 0;
    resize(width(), ines_size.height() + grown);
    nes2_fields_section->setVisible(nes2);
    modified_mark->move(modified_mark->x(), modified_mark_top + grown);
    for (QToolButton* button : {generate_button, clear_button, reload_button, save_button})
        button->move(button->x(), bottom_row_top + grown);
    // The list's type is spelled out because the pointers are of different classes and share only
    // the base QWidget, which the compiler would not deduce.
    for (QWidget* ines_only : std::initializer_list<QWidget*>{
             ram_size_caption, ram_size_edit, region_group, vs_system_box, vs_system_caption})
        ines_only->setVisible(!nes2);
    // NES 2.0 mappers reach 4095, sizes 61424 KB or a byte count such as "512B".
    mapper_edit->setMaxLength(nes2 ? 4 : 3);
    for (QLineEdit* size : {prg_size_edit, chr_size_edit})
        size->setMaxLength(nes2 ? 8 : 4);
    // The button names the format it converts to, not the one being edited.
    convert_button->setText(nes2 ? QStringLiteral("to iNES") : QStringLiteral("to NES 2.0"));
}

void advanced_panel::show_new_mode()
{
    // The layout comes first because QLineEdit cuts a text to its maximum length. Shown under the
    // iNES limits, mapper 4095 would read 409 and a size of 61424 would read 6142.
    set_nes2_mode(model_.mode() == zeziver::editor_mode::nes2);
    show_model();
}

void advanced_panel::convert()
{
    if (model_.mode() == zeziver::editor_mode::none)
        return;
    const std::vector<std::string> lost = model_.lost_in_conversion();
    // The question comes only when something would be lost. Up to here the model is untouched, so
    // a refusal leaves header and layout as they were.
    if (!lost.empty() && !guard_.ui().ask(latin1_text(zeziver::ines_conversion_question(lost))))
        return;
    model_.convert();
    show_new_mode();
}

void advanced_panel::take_fields(const zeziver::NES_class& info)
{
    if (model_.mode() == zeziver::editor_mode::none)
        return;
    model_.take_fields(info);
    // The fields taken may put the model in the other mode, so the layout is set again and not
    // just the values.
    show_new_mode();
}

void advanced_panel::fill_from_database()
{
    if (!database_entry_)
        return;
    // Starts from the header as it was read when the panel showed the file, not from the edited
    // fields. The last argument chooses iNES when the entry fits it.
    const std::string bytes = zeziver::entry_header_bytes(database_header_, *database_entry_,
                                                          zeziver::fits_ines(*database_entry_));
    // Decoding the bytes again gives the same kind of record as a header read from a file, so
    // take_fields needs no separate path for database entries.
    take_fields(zeziver::decode_ines_header(bytes));
}

void advanced_panel::save()
{
    guard_.run([this] { SpeedButton9Click(); });
}

void advanced_panel::SpeedButton9Click()
{
    if (model_.mode() == zeziver::editor_mode::none)
        return;
    // Ctrl+S leaves the focus in the field being typed, so its editingFinished may not have come
    // yet. The bytes are therefore taken from finished_bytes(), and the controls are shown again
    // before anything is written.
    const std::string header_bytes = model_.finished_bytes();
    show_model();
    if (file_.empty())
        save_new_header_file(header_bytes);
    else
        save_header_in_place(header_bytes);
}

void advanced_panel::save_header_in_place(const std::string& header_bytes)
{
    zeziver::write_header(file_, header_bytes);
    // The reference moves only once the bytes are on disk: a failed write leaves the header
    // counted as modified and Save enabled.
    model_.mark_saved();
    show_model();
    reload_button->setEnabled(true);
    // The host hears of it last, when the file, the model and the panel already agree.
    host_.rom_chosen();
}

void advanced_panel::save_new_header_file(const std::string& header_bytes)
{
    file_dialog_request request;
    request.title = save_ines_title;
    request.filters = rom_file_filters;
    request.filter_index = ines_filter;
    request.default_suffix = QStringLiteral("nes");
    request.proposed_name = QStringLiteral("RER_header");
    request.folder = shared_.listed_folder;
    const std::optional<std::string> chosen = guard_.ui().save_file(request);
    // A cancelled dialog leaves the edits, the mark and Save as they are.
    if (!chosen)
        return;

    // Nothing changes until the file is written: a failed write leaves the panel without a
    // file, and the next Save asks again.
    zeziver::write_header_file(*chosen, header_bytes);
    // From here on the panel has a file, so the next Save writes in place without asking.
    file_ = *chosen;
    model_.mark_saved();
    show_model();
    reload_button->setEnabled(true);

    host_.folder_changed_selecting(*chosen);
}

bool advanced_panel::shows_file(const std::string& path) const
{
    // Paths are compared as plain text, so another spelling of the same file does not match. The
    // test for an empty path keeps a panel without a file from matching an empty argument.
    return isVisible() && !path.empty() && path == file_;
}

void advanced_panel::reload()
{
    // The file is read before show_header starts, so if reading throws, the panel keeps its header
    // and edits.
    show_header(file_, zeziver::read_ines_header(file_));
}

void advanced_panel::SpeedButton12Click()
{
    host_.rom_released();
    // With file_ empty, Save asks for a name and shows_file answers false for every path, so the
    // generated header cannot overwrite the ROM shown before.
    file_.clear();
    reload_button->setEnabled(false);
    model_.generate();
    // The layout is set before the fields are shown, for the same length limits as in
    // show_new_mode.
    set_nes2_mode(false);
    show_model();
}

void advanced_panel::SpeedButton6Click()
{
    // Clear works on the file, not on the fields: the header is changed on disk and then read
    // back, which discards unsaved edits. show_header asks can_clean_header again with the new
    // header, and that decides whether Clear stays enabled.
    zeziver::clear_header(file_);
    host_.rom_chosen();
    reload();
}
