// The Advanced header panel: every header field, the live rebuild of the 16 header bytes, and
// Save, Reload, Generate and Clear.
#include "app/form.h"

#include "app/click_label.h"
#include "app/control_look.h"
#include "app/file_list_view.h"
#include "app/folder_list_model.h"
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
#include <QToolButton>

#include <algorithm>

namespace {

// The Modified mark is always there; only its colour tells.
const QColor modified_colour{200, 55, 55};
const QColor unmodified_colour{45, 45, 45};
const QColor mark_colour_at_creation{44, 44, 44};

constexpr int check_box_size = 17;

std::string text_of(const QLineEdit* edit)
{
    return edit->text().toLatin1().toStdString();
}

QString shown(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

click_label* make_flag_caption(QWidget* parent, const char* name, const QString& caption,
                               const QPoint& at)
{
    auto* label = new click_label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(small_font());
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    set_colours(label, colours::aqua);
    label->move(at);
    label->adjustSize();
    return label;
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

QCheckBox* make_flag_box(QWidget* parent, const char* name, const QPoint& at,
                         const QColor& text = colours::black)
{
    QCheckBox* box = make_check_box(parent, name, QString(),
                                    QRect(at, QSize(check_box_size, check_box_size)), text);
    box->setCursor(Qt::PointingHandCursor);
    show_tick_legibly(box);
    return box;
}

bool same_name_ignoring_case(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

void TForm1::create_advanced_controls()
{
    QWidget* box = AdvancedBox;
    Label19 =
        make_label(box, "Label19", QStringLiteral("HEX record"), QPoint(8, 27), colours::silver);
    hex_box = make_edit(box, "hex_box", QRect(72, 24, 273, 19));
    hex_box->setReadOnly(true);
    Label13 =
        make_label(box, "Label13", QStringLiteral("Full record"), QPoint(8, 51), colours::silver);
    full_box = make_edit(box, "full_box", QRect(72, 48, 177, 19));
    full_box->setReadOnly(true);

    Label6 = make_label(box, "Label6", QStringLiteral("Header"), QPoint(8, 75), colours::silver);
    hdr_box = make_edit(box, "hdr_box", QRect(64, 72, 41, 15), 4);
    Label7 = make_label(box, "Label7", QStringLiteral("PRG"), QPoint(8, 94), colours::silver);
    prg_box = make_edit(box, "prg_box", QRect(64, 91, 41, 15), 4);
    Label8 = make_label(box, "Label8", QStringLiteral("CHR"), QPoint(8, 113), colours::silver);
    chr_box = make_edit(box, "chr_box", QRect(64, 110, 41, 15), 4);
    Label14 = make_label(box, "Label14", QStringLiteral("RAM"), QPoint(8, 132), colours::silver);
    ram_box = make_edit(box, "ram_box", QRect(64, 129, 41, 15), 4);
    Label15 = make_label(box, "Label15", QStringLiteral("Mapper"), QPoint(8, 151), colours::silver);
    mapp_box = make_edit(box, "mapp_box", QRect(64, 148, 41, 15), 3);
    for (QLineEdit* edit : {prg_box, chr_box, ram_box, mapp_box})
        edit->setText(QStringLiteral("0"));

    ComboBox1 = make_combo_box(box, "ComboBox1", QRect(112, 146, 233, 17), 11);
    for (const std::string_view name : zeziver::mapper_names)
        ComboBox1->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    // A drop-down starts without a selection until the panel picks one.
    ComboBox1->setCurrentIndex(-1);

    CheckBox5 = make_flag_box(box, "CheckBox5", QPoint(112, 72));
    Label12 =
        make_flag_caption(box, "Label12", QStringLiteral("VS-System cartridge"), QPoint(127, 75));
    CheckBox4 = make_flag_box(box, "CheckBox4", QPoint(112, 88));
    Label11 =
        make_flag_caption(box, "Label11", QStringLiteral("A 512-byte trainer"), QPoint(127, 91));
    CheckBox3 = make_flag_box(box, "CheckBox3", QPoint(112, 104));
    Label10 =
        make_flag_caption(box, "Label10", QStringLiteral("Four-screen VRAM"), QPoint(127, 107));
    CheckBox2 = make_flag_box(box, "CheckBox2", QPoint(112, 120), colours::silver);
    Label9 =
        make_flag_caption(box, "Label9", QStringLiteral("Battery-backed RAM"), QPoint(127, 123));

    RadioGroup1 = new radio_group(box, "RadioGroup1", QStringLiteral("Mirroring"),
                                  {QStringLiteral("Vertical"), QStringLiteral("Horizontal")},
                                  QRect(256, 48, 89, 41), colours::red, colours::grey);
    RadioGroup2 = new radio_group(box, "RadioGroup2", QStringLiteral("Region"),
                                  {QStringLiteral("NTSC"), QStringLiteral("PAL")},
                                  QRect(256, 96, 89, 41), colours::red, colours::grey);

    Label20 = make_label(box, "Label20", QStringLiteral("**Modified**"), QPoint(8, 176),
                         mark_colour_at_creation);

    SpeedButton12 =
        make_flat_button(box, "SpeedButton12", QStringLiteral("Generate"), QRect(96, 167, 63, 22),
                         colours::red, QStringLiteral("Generate new clear iNes header"));
    SpeedButton6 =
        make_flat_button(box, "SpeedButton6", QStringLiteral("Clear"), QRect(160, 167, 63, 22),
                         colours::lime, QStringLiteral("Clear iNes header"));
    SpeedButton6->setEnabled(false);
    SpeedButton10 =
        make_flat_button(box, "SpeedButton10", QStringLiteral("Reload"), QRect(224, 167, 63, 22),
                         colours::splice_blue, QStringLiteral("Reload iNes header from file"));
    SpeedButton10->setEnabled(false);
    SpeedButton9 =
        make_flat_button(box, "SpeedButton9", QStringLiteral("Save"), QRect(288, 167, 63, 22),
                         colours::red, QStringLiteral("Save iNes header"));
    SpeedButton9->setEnabled(false);
    SpeedButton11 = make_flat_button(box, "SpeedButton11", QStringLiteral("X"),
                                     QRect(344, 8, 15, 17), colours::red);
}

void TForm1::connect_advanced_controls()
{
    // Every field runs the rebuild however it changed, from the user or from code; the
    // mapper selector only when the user picks a name. The rebuild's re-entry when it
    // rewrites a field follows from these connections alone.
    for (QLineEdit* edit : {hdr_box, prg_box, chr_box, ram_box, mapp_box})
        connect_guarded(edit, &QLineEdit::textChanged, &TForm1::hdr_boxChange);
    connect_guarded(ComboBox1, &QComboBox::activated, &TForm1::hdr_boxChange);
    for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        connect_guarded(box, &QCheckBox::toggled, &TForm1::hdr_boxChange);
    for (radio_group* group : {RadioGroup1, RadioGroup2})
        connect(group->buttons(), &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (checked)
                guarded([this] { hdr_boxChange(); });
        });

    connect_guarded(Label9, &click_label::clicked, &TForm1::Label9Click);
    connect_guarded(Label10, &click_label::clicked, &TForm1::Label10Click);
    connect_guarded(Label11, &click_label::clicked, &TForm1::Label11Click);
    connect_guarded(Label12, &click_label::clicked, &TForm1::Label12Click);

    connect_guarded(SpeedButton4, &QToolButton::clicked, &TForm1::SpeedButton4Click);
    connect_guarded(SpeedButton5, &QToolButton::clicked, &TForm1::SpeedButton5Click);
    connect_guarded(SpeedButton6, &QToolButton::clicked, &TForm1::SpeedButton6Click);
    connect_guarded(SpeedButton9, &QToolButton::clicked, &TForm1::SpeedButton9Click);
    connect_guarded(SpeedButton10, &QToolButton::clicked, &TForm1::SpeedButton10Click);
    connect_guarded(SpeedButton11, &QToolButton::clicked, &TForm1::SpeedButton11Click);
    connect_guarded(SpeedButton12, &QToolButton::clicked, &TForm1::SpeedButton12Click);
}

void TForm1::SpeedButton4Click()
{
    // The panel takes its file and its reference now; a header read that failed part-way
    // leaves nothing to edit.
    const bool has_header = zeziver::has_current_header(state.rom_file, state.nes_info);
    state.advanced_file = has_header ? state.rom_file : std::string();
    state.advanced_header = state.nes_info;

    clear_advanced_fields();
    SpeedButton6->setEnabled(has_header && state.nes_info.dirty);
    set_colours(Label20, unmodified_colour);
    if (has_header)
        fill_advanced_fields(state.advanced_header, state.advanced_header.raw_header);

    open_tool_panel(AdvancedBox);
    // Advanced stays usable: pressing it again refills the panel, discarding edits.
    SpeedButton4->setEnabled(true);
    SpeedButton9->setEnabled(false);
    SpeedButton10->setEnabled(has_header);
}

void TForm1::clear_advanced_fields()
{
    // The HEX record goes first, so that the emptied fields rebuild nothing.
    for (QLineEdit* edit : {full_box, hex_box, hdr_box, prg_box, chr_box, ram_box, mapp_box})
        edit->clear();
    for (QCheckBox* box : {CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        box->setChecked(false);
    RadioGroup1->select(-1);
    RadioGroup2->select(-1);
}

void TForm1::fill_advanced_fields(const zeziver::NES_class& info, const std::string& header_bytes)
{
    const std::string hex = zeziver::bytes_to_hex(header_bytes);
    hex_box->setText(shown(hex));
    full_box->setText(shown(zeziver::full_record(hex).text));
    hdr_box->setText(shown(info.signature.substr(0, zeziver::ines_signature.size())));
    prg_box->setText(QString::number(info.prg_kb));
    chr_box->setText(QString::number(info.chr_kb));
    ram_box->setText(QString::number(info.ram_kb));
    mapp_box->setText(QString::number(info.mapper));
    ComboBox1->setCurrentIndex(info.mapper);
    CheckBox2->setChecked(info.battery);
    CheckBox3->setChecked(info.four_screen);
    CheckBox4->setChecked(info.trainer);
    CheckBox5->setChecked(info.vs_unisystem);
    RadioGroup1->select(info.mirroring == "Vertical" ? 0 : info.mirroring == "Horizontal" ? 1 : -1);
    // The selections were cleared, so this always runs the last rebuild.
    RadioGroup2->select(info.ntsc ? 0 : 1);
}

zeziver::header_fields TForm1::read_header_fields() const
{
    zeziver::header_fields fields;
    fields.signature = text_of(hdr_box);
    fields.prg_kb = zeziver::field_number(text_of(prg_box));
    fields.chr_kb = zeziver::field_number(text_of(chr_box));
    fields.ram_kb = zeziver::field_number(text_of(ram_box));
    fields.mapper = zeziver::field_number(text_of(mapp_box));
    fields.vertical = RadioGroup1->selected() == 0;
    fields.battery = CheckBox2->isChecked();
    fields.trainer = CheckBox4->isChecked();
    fields.four_screen = CheckBox3->isChecked();
    fields.vs_unisystem = CheckBox5->isChecked();
    fields.ntsc = RadioGroup2->selected() == 0;
    return fields;
}

void TForm1::show_modified(bool modified)
{
    SpeedButton9->setEnabled(modified);
    set_colours(Label20, modified ? modified_colour : unmodified_colour);
}

void TForm1::hdr_boxChange()
{
    if (hex_box->text().isEmpty())
        return;

    // Rewriting a field runs this rebuild again inside this one; every step below reads
    // the controls afresh, so the outer run ends where the inner one did.
    QLineEdit* const numbers[] = {prg_box, chr_box, ram_box, mapp_box};
    const auto normalised = zeziver::normalise_fields(
        {text_of(prg_box), text_of(chr_box), text_of(ram_box), text_of(mapp_box)});
    for (std::size_t i = 0; i < normalised.size(); ++i)
        if (text_of(numbers[i]) != normalised[i].text)
            numbers[i]->setText(shown(normalised[i].text));

    // While the number is being typed the selector follows it; otherwise the number follows
    // the selector, which is how a picked name reaches it.
    if (focusWidget() == mapp_box) {
        ComboBox1->setCurrentIndex(zeziver::field_number(text_of(mapp_box)));
    } else {
        if (ComboBox1->currentIndex() < 0)
            ComboBox1->setCurrentIndex(0);
        mapp_box->setText(QString::number(ComboBox1->currentIndex()));
    }

    const std::string hex =
        zeziver::build_header(read_header_fields(), text_of(hex_box), state.advanced_header.dirty);
    hex_box->setText(shown(hex));
    const zeziver::full_record_data full = zeziver::full_record(hex);
    full_box->setText(shown(full.text));
    show_modified(zeziver::header_modified(full.bytes, state.advanced_header.raw_header));
}

// A caption toggles its box, and the box's toggle runs the rebuild. A second rebuild after it
// would give the same header, but with a bad number in a field it would show the message
// twice for one click.
void TForm1::Label9Click()
{
    CheckBox2->toggle();
}

void TForm1::Label10Click()
{
    CheckBox3->toggle();
}

void TForm1::Label11Click()
{
    CheckBox4->toggle();
}

void TForm1::Label12Click()
{
    CheckBox5->toggle();
}

void TForm1::SpeedButton11Click()
{
    close_tool_panel(AdvancedBox);
}

void TForm1::SpeedButton9Click()
{
    const std::string header_bytes = zeziver::full_record(text_of(hex_box)).bytes;
    if (state.advanced_file.empty())
        save_new_header_file(header_bytes);
    else
        save_header_in_place(header_bytes);
}

void TForm1::save_header_in_place(const std::string& header_bytes)
{
    zeziver::write_header(state.advanced_file, header_bytes);
    // The reference moves only once the bytes are on disk: a failed write leaves the header
    // counted as modified and Save enabled.
    state.advanced_header.raw_header = header_bytes;
    if (state.rom_file == state.advanced_file)
        state.nes_info.raw_header = header_bytes;
    show_modified(false);
    SpeedButton10->setEnabled(true);
    show_header_summary(0, Qt::NoModifier);
}

void TForm1::save_new_header_file(const std::string& header_bytes)
{
    file_dialog_request request;
    request.title = QStringLiteral("Save iNES data");
    request.filters = QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)");
    request.filter_index = 0;
    request.default_suffix = QStringLiteral("nes");
    request.proposed_name = QStringLiteral("RER_header");
    request.folder = zeziver::current_folder();
    const std::optional<std::string> chosen = ui().save_file(request);
    if (!chosen)
        return;

    // Nothing changes until the file is written: a bad number or a failed write leaves the
    // panel without a file, and the next Save asks again.
    const zeziver::NES_class saved =
        zeziver::nes_info_from_fields(read_header_fields(), header_bytes);
    zeziver::write_header_file(*chosen, header_bytes);
    state.rom_file = *chosen;
    state.nes_info = saved;
    state.advanced_header = saved;
    state.advanced_file = *chosen;
    show_modified(false);
    SpeedButton10->setEnabled(true);

    zeziver::change_folder(zeziver::folder_of(*chosen));
    refresh_browser();
    const std::string name = zeziver::name_of(*chosen);
    int row = 0;
    while (row < entry_count() && !same_name_ignoring_case(entry(row), name))
        ++row;
    select_entry(row);
    show_header_summary(0, Qt::NoModifier);
}

void TForm1::SpeedButton10Click()
{
    zeziver::read_ines_header(state.advanced_file, state.nes_info, state.rom_file);
    SpeedButton4Click();
}

void TForm1::SpeedButton12Click()
{
    state.rom_file.clear();
    state.advanced_file.clear();
    SpeedButton9->setEnabled(true);
    SpeedButton10->setEnabled(false);
    set_colours(Label20, modified_colour);
    state.nes_info = zeziver::generated_header();
    state.advanced_header = state.nes_info;

    // Emptied first, so that a stale bad number cannot interrupt the new header; with the
    // focus in the Mapper field the rebuilds move the selector to the number, not back.
    clear_advanced_fields();
    mapp_box->setFocus();
    fill_advanced_fields(state.nes_info, zeziver::generated_header_bytes());
}

void TForm1::clear_rom_header(const std::string& path)
{
    zeziver::clear_header(path, state.nes_info, state.rom_file);
    // Under the open Advanced panel the list stays disabled, so the selection cannot move
    // away from the file the panel shows.
    if (!AdvancedBox->isVisible()) {
        ListBox1->setEnabled(true);
        ListBox1->setFocus();
    }
    show_header_summary(0, Qt::NoModifier);
}

void TForm1::SpeedButton6Click()
{
    clear_rom_header(state.advanced_file);
    SpeedButton10Click();
}

void TForm1::SpeedButton5Click()
{
    const std::string path = state.rom_file;
    clear_rom_header(path);
    // The open panel shows the cleaned header rather than the one that is gone from disk.
    if (AdvancedBox->isVisible() && !path.empty() && path == state.advanced_file)
        SpeedButton10Click();
}
