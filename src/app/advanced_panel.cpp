// The Advanced header panel: every header field, the live rebuild of the 16 header bytes, and
// Save, Reload, Generate and Clear.
#include "app/advanced_panel.h"

#include "app/app_state.h"
#include "app/byte_text.h"
#include "app/dialog_texts.h"
#include "app/error_guard.h"
#include "app/nes2_section.h"
#include "app/panel_controls.h"
#include "app/panel_host.h"
#include "app/radio_group.h"
#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/header_writer.h"
#include "editor/hex_text.h"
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
// One shade off unmodified_colour; it lasts only until show_model first colours the mark.
const QColor mark_colour_at_creation{44, 44, 44};

constexpr int check_box_size = 17;

// The iNES layout's height and rows that move down when the NES 2.0 section shows.
constexpr int ines_height = 193;
// The section takes the row where the iNES layout has its buttons, so the buttons and the mark
// must move below it when it shows.
constexpr int nes2_section_top = 167;
constexpr int modified_mark_top = 176;
constexpr int button_row_top = 167;

// A header as this panel's NES 2.0 mode holds it: any size claim is taken as it stands.
zeziver::NES_class decoded_header(const std::string& bytes)
{
    zeziver::NES_class info;
    zeziver::decode_ines_header(reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()), info);
    return info;
}

// A flag's box keeps a white indicator with a black tick whatever its text colour, so that a
// tick reads on the grey panel.
void show_tick_legibly(QCheckBox* box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
}

// The box carries no text of its own: its caption is a separate clickable label, which
// connect_controls ties to it.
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

// The controls must exist before they are connected, since the connections use the pointers that
// create_controls sets.
advanced_panel::advanced_panel(QWidget* window, app_state& state, const error_guard& guard,
                               panel_host& host)
    : group_box(window, QStringLiteral("Advanced iNES Information")), state_(state), guard_(guard),
      host_(host)
{
    dress_tool_panel(this, "AdvancedBox", QSize(361, 193), colours::panel_grey);
    create_controls();
    connect_controls();
}

void advanced_panel::create_controls()
{
    QWidget* box = this;
    make_label(box, "Label19", QStringLiteral("HEX record"), QPoint(8, 27), colours::silver);
    hex_record_edit = make_edit(box, "hex_box", QRect(72, 24, 273, 19));
    hex_record_edit->setReadOnly(true);
    make_label(box, "Label13", QStringLiteral("Full record"), QPoint(8, 51), colours::silver);
    full_record_edit = make_edit(box, "full_box", QRect(72, 48, 177, 19));
    full_record_edit->setReadOnly(true);

    make_label(box, "Label6", QStringLiteral("Header"), QPoint(8, 75), colours::silver);
    signature_edit = make_edit(box, "hdr_box", QRect(64, 72, 41, 15), 4);
    make_label(box, "Label7", QStringLiteral("PRG"), QPoint(8, 94), colours::silver);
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

    mirroring_group = new radio_group(box, "RadioGroup1", QStringLiteral("Mirroring"),
                                      {QStringLiteral("Vertical"), QStringLiteral("Horizontal")},
                                      QRect(256, 48, 89, 41), colours::red, colours::grey);
    region_group = new radio_group(box, "RadioGroup2", QStringLiteral("Region"),
                                   {QStringLiteral("NTSC"), QStringLiteral("PAL")},
                                   QRect(256, 96, 89, 41), colours::red, colours::grey);

    modified_mark = make_label(box, "Label20", QStringLiteral("**Modified**"), QPoint(8, 176),
                               mark_colour_at_creation);

    generate_button =
        make_flat_button(box, "SpeedButton12", QStringLiteral("Generate"), QRect(96, 167, 63, 22),
                         colours::red, QStringLiteral("Generate new clear iNes header"));
    clear_button =
        make_flat_button(box, "SpeedButton6", QStringLiteral("Clear"), QRect(160, 167, 63, 22),
                         colours::lime, QStringLiteral("Clear iNes header"));
    clear_button->setEnabled(false);
    reload_button =
        make_flat_button(box, "SpeedButton10", QStringLiteral("Reload"), QRect(224, 167, 63, 22),
                         colours::splice_blue, QStringLiteral("Reload iNes header from file"));
    reload_button->setEnabled(false);
    save_button =
        make_flat_button(box, "SpeedButton9", QStringLiteral("Save"), QRect(288, 167, 63, 22),
                         colours::red, QStringLiteral("Save iNes header"));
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
    nes2_fields_section = new nes2_section(box);
    nes2_fields_section->move(8, nes2_section_top);
    nes2_fields_section->hide();
}

void advanced_panel::connect_controls()
{
    // Every field runs the rebuild however it changed, from the user or from code; the
    // mapper selector only when the user picks a name. The rebuild's re-entry when it
    // rewrites a field follows from these connections alone.
    for (QLineEdit* edit :
         {signature_edit, prg_size_edit, chr_size_edit, ram_size_edit, mapper_edit})
        guard_.connect(edit, &QLineEdit::textChanged, this, &advanced_panel::hdr_boxChange);
    guard_.connect(mapper_selector, &QComboBox::activated, this, &advanced_panel::hdr_boxChange);
    for (QCheckBox* box : {battery_box, four_screen_box, trainer_box, vs_system_box})
        guard_.connect(box, &QCheckBox::toggled, this, &advanced_panel::hdr_boxChange);
    for (radio_group* group : {mirroring_group, region_group})
        connect(group->buttons(), &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                guard_.run([this] { hdr_boxChange(); });
        });

    // A caption toggles its box, and the box's toggle runs the rebuild. A second rebuild
    // after it would give the same header, but with a bad number in a field it would show
    // the message twice for one click.
    const std::pair<clickable_label*, QCheckBox*> flags[] = {{battery_caption, battery_box},
                                                             {four_screen_caption, four_screen_box},
                                                             {trainer_caption, trainer_box},
                                                             {vs_system_caption, vs_system_box}};
    for (const auto& [caption, box] : flags)
        connect(caption, &clickable_label::clicked, box, &QCheckBox::toggle);

    guard_.connect(clear_button, &QToolButton::clicked, this, &advanced_panel::SpeedButton6Click);
    guard_.connect(save_button, &QToolButton::clicked, this, &advanced_panel::SpeedButton9Click);
    guard_.connect(reload_button, &QToolButton::clicked, this, &advanced_panel::reload);
    connect(close_button, &QToolButton::clicked, this, [this] { host_.close_panel(this); });
    guard_.connect(generate_button, &QToolButton::clicked, this,
                   &advanced_panel::SpeedButton12Click);
    guard_.connect(nes2_fields_section, &nes2_section::changed, this,
                   &advanced_panel::hdr_boxChange);
    guard_.connect(convert_button, &QToolButton::clicked, this, &advanced_panel::convert);
}

void advanced_panel::open()
{
    // The panel takes its file and its reference now; a header read that failed part-way
    // leaves nothing to edit.
    const bool has_header = zeziver::has_current_header(state_.rom_file, state_.nes_info);
    state_.advanced_file = has_header ? state_.rom_file : std::string();
    state_.advanced_header = state_.nes_info;

    const bool nes2 = has_header && state_.advanced_header.format == zeziver::header_format::nes2;
    set_nes2_mode(nes2);
    clear_fields();
    clear_button->setEnabled(has_header && state_.nes_info.dirty);
    set_colours(modified_mark, unmodified_colour);
    if (nes2)
        fill_nes2_fields(state_.advanced_header, state_.advanced_header.raw_header);
    else if (has_header)
        fill_fields(state_.advanced_header, state_.advanced_header.raw_header);

    host_.open_panel(this);
    save_button->setEnabled(false);
    reload_button->setEnabled(has_header);
}

void advanced_panel::clear_fields()
{
    // The HEX record goes first, so that the emptied fields rebuild nothing.
    for (QLineEdit* edit : {full_record_edit, hex_record_edit, signature_edit, prg_size_edit,
                            chr_size_edit, ram_size_edit, mapper_edit})
        edit->clear();
    for (QCheckBox* box : {battery_box, four_screen_box, trainer_box, vs_system_box})
        box->setChecked(false);
    mirroring_group->select(-1);
    region_group->select(-1);
}

void advanced_panel::fill_fields(const zeziver::NES_class& info, const std::string& header_bytes)
{
    const std::string hex = zeziver::bytes_to_hex(header_bytes);
    hex_record_edit->setText(latin1_text(hex));
    full_record_edit->setText(latin1_text(zeziver::full_record(hex).text));
    signature_edit->setText(latin1_text(info.signature.substr(0, zeziver::ines_signature.size())));
    prg_size_edit->setText(QString::number(info.prg_kb));
    chr_size_edit->setText(QString::number(info.chr_kb));
    ram_size_edit->setText(QString::number(info.ram_kb));
    mapper_edit->setText(QString::number(info.mapper));
    mapper_selector->setCurrentIndex(info.mapper);
    battery_box->setChecked(info.battery);
    four_screen_box->setChecked(info.four_screen);
    trainer_box->setChecked(info.trainer);
    vs_system_box->setChecked(info.vs_unisystem);
    mirroring_group->select(info.mirroring == "Vertical"     ? 0
                            : info.mirroring == "Horizontal" ? 1
                                                             : -1);
    // The selections were cleared, so this always runs the last rebuild.
    region_group->select(info.ntsc ? 0 : 1);
}

zeziver::header_fields advanced_panel::read_header_fields() const
{
    zeziver::header_fields fields;
    fields.signature = latin1_bytes(signature_edit->text());
    fields.prg_kb = zeziver::field_number(latin1_bytes(prg_size_edit->text()));
    fields.chr_kb = zeziver::field_number(latin1_bytes(chr_size_edit->text()));
    fields.ram_kb = zeziver::field_number(latin1_bytes(ram_size_edit->text()));
    fields.mapper = zeziver::field_number(latin1_bytes(mapper_edit->text()));
    fields.vertical = mirroring_group->selected() == 0;
    fields.battery = battery_box->isChecked();
    fields.trainer = trainer_box->isChecked();
    fields.four_screen = four_screen_box->isChecked();
    fields.vs_unisystem = vs_system_box->isChecked();
    fields.ntsc = region_group->selected() == 0;
    return fields;
}

void advanced_panel::show_modified(bool modified)
{
    save_button->setEnabled(modified);
    set_colours(modified_mark, modified ? modified_colour : unmodified_colour);
}

void advanced_panel::set_nes2_mode(bool nes2)
{
    nes2_mode_ = nes2;
    const int grown = nes2 ? nes2_section::section_height + 2 : 0;
    resize(width(), ines_height + grown);
    nes2_fields_section->setVisible(nes2);
    modified_mark->move(modified_mark->x(), modified_mark_top + grown);
    for (QToolButton* button : {generate_button, clear_button, reload_button, save_button})
        button->move(button->x(), button_row_top + grown);
    for (QWidget* ines_only : std::initializer_list<QWidget*>{
             ram_size_caption, ram_size_edit, region_group, vs_system_box, vs_system_caption})
        ines_only->setVisible(!nes2);
    // NES 2.0 mappers reach 4095, sizes 61424 KB or a byte count such as "512B".
    mapper_edit->setMaxLength(nes2 ? 4 : 3);
    for (QLineEdit* size : {prg_size_edit, chr_size_edit})
        size->setMaxLength(nes2 ? 8 : 4);
    convert_button->setText(nes2 ? QStringLiteral("to iNES") : QStringLiteral("to NES 2.0"));
}

void advanced_panel::fill_nes2_fields(const zeziver::NES_class& info,
                                      const std::string& header_bytes)
{
    nes2_reference_ = header_bytes;
    const std::string hex = zeziver::bytes_to_hex(header_bytes);
    hex_record_edit->setText(latin1_text(hex));
    full_record_edit->setText(latin1_text(zeziver::full_record(hex).text));
    signature_edit->setText(latin1_text(info.signature.substr(0, zeziver::ines_signature.size())));
    prg_size_edit->setText(latin1_text(zeziver::size_field_text(info.prg_bytes)));
    chr_size_edit->setText(latin1_text(zeziver::size_field_text(info.chr_bytes)));
    mapper_edit->setText(QString::number(info.mapper));
    mapper_selector->setCurrentIndex(info.mapper < zeziver::mapper_count ? info.mapper : -1);
    battery_box->setChecked(info.battery);
    four_screen_box->setChecked(info.four_screen);
    trainer_box->setChecked(info.trainer);
    mirroring_group->select(info.mirroring == "Vertical" ? 0 : 1);
    nes2_fields_section->fill(info.nes2);
    // Every field is in place now: the last rebuild reads them all.
    hdr_boxChange();
}

zeziver::nes2_fields advanced_panel::read_nes2_fields()
{
    const zeziver::normalised_field mapper =
        zeziver::normalise_field(latin1_bytes(mapper_edit->text()), zeziver::nes2_mapper_limit);
    if (latin1_bytes(mapper_edit->text()) != mapper.text)
        mapper_edit->setText(latin1_text(mapper.text));
    zeziver::nes2_fields fields;
    fields.signature = latin1_bytes(signature_edit->text());
    fields.mapper = mapper.value;
    fields.prg_bytes = zeziver::size_field_bytes(latin1_bytes(prg_size_edit->text()));
    fields.chr_bytes = zeziver::size_field_bytes(latin1_bytes(chr_size_edit->text()));
    fields.vertical = mirroring_group->selected() == 0;
    fields.battery = battery_box->isChecked();
    fields.trainer = trainer_box->isChecked();
    fields.four_screen = four_screen_box->isChecked();
    fields.nes2 = nes2_fields_section->read();
    return fields;
}

void advanced_panel::rebuild_nes2()
{
    // The mapper number and its name follow each other as in iNES mode; a number above 255
    // has no name, so the selector shows none and leaves the number alone.
    if (window()->focusWidget() == mapper_edit) {
        const int mapper =
            zeziver::normalise_field(latin1_bytes(mapper_edit->text()), zeziver::nes2_mapper_limit)
                .value;
        mapper_selector->setCurrentIndex(mapper < zeziver::mapper_count ? mapper : -1);
    } else if (mapper_selector->currentIndex() >= 0) {
        const QString picked = QString::number(mapper_selector->currentIndex());
        if (mapper_edit->text() != picked)
            mapper_edit->setText(picked);
    }
    const std::string bytes = zeziver::nes2_header_bytes(read_nes2_fields(), nes2_reference_);
    const std::string hex = zeziver::bytes_to_hex(bytes);
    hex_record_edit->setText(latin1_text(hex));
    full_record_edit->setText(latin1_text(zeziver::full_record(hex).text));
    show_modified(zeziver::header_modified(bytes, state_.advanced_header.raw_header));
}

void advanced_panel::convert()
{
    if (hex_record_edit->text().isEmpty())
        return;
    std::string bytes;
    zeziver::NES_class converted;
    if (nes2_mode_) {
        const zeziver::nes2_fields fields = read_nes2_fields();
        const std::vector<std::string> lost = zeziver::lost_in_ines(fields);
        if (!lost.empty() && !guard_.ui().ask(latin1_text(zeziver::ines_conversion_question(lost))))
            return;
        bytes = zeziver::converted_to_ines(fields);
        // Read as iNES whatever its bytes say, as the editor will rebuild it.
        zeziver::decode_ines_header(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    zeziver::header_size, converted, 0);
    } else {
        bytes = zeziver::converted_to_nes2(
            zeziver::full_record(latin1_bytes(hex_record_edit->text())).bytes);
        converted = decoded_header(bytes);
    }
    set_nes2_mode(!nes2_mode_);
    clear_fields();
    if (nes2_mode_)
        fill_nes2_fields(converted, bytes);
    else
        fill_fields(converted, bytes);
    // The box changed its height: centred again over the list.
    host_.open_panel(this);
}

void advanced_panel::hdr_boxChange()
{
    if (hex_record_edit->text().isEmpty())
        return;
    if (nes2_mode_) {
        rebuild_nes2();
        return;
    }

    // Rewriting a field runs this rebuild again inside this one; every step below reads
    // the controls afresh, so the outer run ends where the inner one did.
    QLineEdit* const numbers[] = {prg_size_edit, chr_size_edit, ram_size_edit, mapper_edit};
    const auto normalised = zeziver::normalise_fields(
        {latin1_bytes(prg_size_edit->text()), latin1_bytes(chr_size_edit->text()),
         latin1_bytes(ram_size_edit->text()), latin1_bytes(mapper_edit->text())});
    for (std::size_t i = 0; i < normalised.size(); ++i)
        if (latin1_bytes(numbers[i]->text()) != normalised[i].text)
            numbers[i]->setText(latin1_text(normalised[i].text));

    // While the number is being typed the selector follows it; otherwise the number follows
    // the selector, which is how a picked name reaches it.
    if (window()->focusWidget() == mapper_edit) {
        mapper_selector->setCurrentIndex(zeziver::field_number(latin1_bytes(mapper_edit->text())));
    } else {
        if (mapper_selector->currentIndex() < 0)
            mapper_selector->setCurrentIndex(0);
        mapper_edit->setText(QString::number(mapper_selector->currentIndex()));
    }

    const std::string hex = zeziver::build_header(
        read_header_fields(), latin1_bytes(hex_record_edit->text()), state_.advanced_header.dirty);
    hex_record_edit->setText(latin1_text(hex));
    const zeziver::full_record_data full = zeziver::full_record(hex);
    full_record_edit->setText(latin1_text(full.text));
    show_modified(zeziver::header_modified(full.bytes, state_.advanced_header.raw_header));
}

void advanced_panel::SpeedButton9Click()
{
    const std::string header_bytes =
        zeziver::full_record(latin1_bytes(hex_record_edit->text())).bytes;
    if (state_.advanced_file.empty())
        save_new_header_file(header_bytes);
    else
        save_header_in_place(header_bytes);
}

void advanced_panel::save_header_in_place(const std::string& header_bytes)
{
    zeziver::write_header(state_.advanced_file, header_bytes);
    // The reference moves only once the bytes are on disk: a failed write leaves the header
    // counted as modified and Save enabled.
    state_.advanced_header.raw_header = header_bytes;
    if (state_.rom_file == state_.advanced_file)
        state_.nes_info.raw_header = header_bytes;
    show_modified(false);
    reload_button->setEnabled(true);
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
    request.folder = zeziver::current_folder();
    const std::optional<std::string> chosen = guard_.ui().save_file(request);
    if (!chosen)
        return;

    // Nothing changes until the file is written: a bad number or a failed write leaves the
    // panel without a file, and the next Save asks again.
    const zeziver::NES_class saved =
        nes2_mode_ ? decoded_header(header_bytes)
                   : zeziver::nes_info_from_fields(read_header_fields(), header_bytes);
    zeziver::write_header_file(*chosen, header_bytes);
    state_.rom_file = *chosen;
    state_.nes_info = saved;
    state_.advanced_header = saved;
    state_.advanced_file = *chosen;
    show_modified(false);
    reload_button->setEnabled(true);

    zeziver::change_folder(zeziver::folder_of(*chosen));
    host_.folder_changed_selecting(zeziver::name_of(*chosen));
}

void advanced_panel::reload()
{
    zeziver::read_ines_header(state_.advanced_file, state_.nes_info, state_.rom_file);
    open();
}

void advanced_panel::SpeedButton12Click()
{
    state_.rom_file.clear();
    state_.advanced_file.clear();
    save_button->setEnabled(true);
    reload_button->setEnabled(false);
    set_colours(modified_mark, modified_colour);
    state_.nes_info = zeziver::generated_header();
    state_.advanced_header = state_.nes_info;
    set_nes2_mode(false);

    // Emptied first, so that a stale bad number cannot interrupt the new header; with the
    // focus in the Mapper field the rebuilds move the selector to the number, not back.
    clear_fields();
    mapper_edit->setFocus();
    fill_fields(state_.nes_info, zeziver::generated_header_bytes());
}

void advanced_panel::SpeedButton6Click()
{
    host_.clear_rom_header(state_.advanced_file);
    reload();
}
