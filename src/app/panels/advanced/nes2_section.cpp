// The NES 2.0 section of the Advanced panel.
#include "app/panels/advanced/nes2_section.h"

#include "app/widgets/control_look.h"
#include "header/nes2_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

// Lays out captions, selectors and two line edits on a fixed grid, fills them from the header
// model and turns the selectors back into an nes2_info. A selector's index doubles as the field's
// value, so the order in which create_controls adds the entries is the contract that show_fields
// and choices both rely on. User input leaves through signals, tied to Qt signals that stay silent
// when code sets a value, so showing a model never echoes back as an edit. The second row is
// shared by two sets of controls, and the console choice decides which of them is visible.
constexpr int row_height = 19;

QString latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* caption(QWidget* parent, const char* name, const char* text, int x, int row)
{
    // Captions sit 3 pixels below the top of their row to line up with the control's text: row 2
    // starts at y = 38, its captions at y = 41.
    return make_label(parent, name, QLatin1String(text), QPoint(x, row * row_height + 3),
                      colours::silver);
}

QComboBox* selector(QWidget* parent, const char* name, int x, int row, int width)
{
    return make_combo_box(parent, name, QRect(x, row * row_height, width, 17), 11);
}

QComboBox* ram_selector(QWidget* parent, const char* name, int x, int row)
{
    QComboBox* box = selector(parent, name, x, row, 58);
    // Entry n stands for shift n, so the index can go straight to ram_bytes_of_shift, and
    // ram_shift_of gives the index to show.
    for (int shift = 0; shift < zeziver::ram_shift_count; ++shift)
        box->addItem(latin1(zeziver::ram_size_text(shift)));
    return box;
}

} // namespace

nes2_section::nes2_section(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("nes2_section"));
    // This must run first: the control pointers have no initial value, and the next two calls use
    // them. The last call then hides the controls of the second row that do not belong to the
    // starting console; otherwise both sets would show on top of each other.
    create_controls();
    connect_controls();
    show_console_details();
}

void nes2_section::create_controls()
{
    caption(this, "submapper_caption", "Submapper", 0, 0);
    submapper_edit = make_edit(this, "submapper_edit", QRect(62, 0, 22, 15), 2);
    caption(this, "console_caption", "Console", 92, 0);
    console_selector = selector(this, "console_selector", 132, 0, 100);
    // The order must follow the numbering of console_type, because the index is cast to that type
    // and back.
    for (const char* name : {"NES/Famicom", "VS System", "PlayChoice-10", "Extended"})
        console_selector->addItem(QLatin1String(name));
    caption(this, "timing_caption", "Timing", 240, 0);
    timing_selector = selector(this, "timing_selector", 278, 0, 67);
    for (int timing = 0; timing < 4; ++timing)
        timing_selector->addItem(
            QLatin1String(zeziver::timing_name(static_cast<zeziver::cpu_ppu_timing>(timing))));

    // The VS controls and the extended type both start at x = 0 of row 1 and overlap;
    // show_console_details keeps at most one set visible.
    vs_ppu_caption = caption(this, "vs_ppu_caption", "VS PPU", 0, 1);
    vs_ppu_selector = selector(this, "vs_ppu_selector", 56, 1, 88);
    vs_hardware_caption = caption(this, "vs_hardware_caption", "Hardware", 150, 1);
    vs_hardware_selector = selector(this, "vs_hardware_selector", 198, 1, 147);
    extended_caption = caption(this, "extended_caption", "Type", 0, 1);
    extended_selector = selector(this, "extended_selector", 56, 1, 176);
    // console_name takes a whole nes2_info, so a scratch one set to the extended console is passed
    // with a new type on each turn to collect the 16 names.
    zeziver::nes2_info extended;
    extended.console = zeziver::console_type::extended;
    for (int type = 0; type < 16; ++type) {
        vs_ppu_selector->addItem(latin1(zeziver::vs_ppu_name(type)));
        vs_hardware_selector->addItem(latin1(zeziver::vs_hardware_name(type)));
        extended.extended_console_type = type;
        extended_selector->addItem(latin1(zeziver::console_name(extended)));
    }

    caption(this, "prg_ram_caption", "PRG RAM", 0, 2);
    prg_ram_selector = ram_selector(this, "prg_ram_selector", 56, 2);
    caption(this, "prg_nvram_caption", "NVRAM", 120, 2);
    prg_nvram_selector = ram_selector(this, "prg_nvram_selector", 160, 2);
    caption(this, "chr_ram_caption", "CHR RAM", 0, 3);
    chr_ram_selector = ram_selector(this, "chr_ram_selector", 56, 3);
    caption(this, "chr_nvram_caption", "NVRAM", 120, 3);
    chr_nvram_selector = ram_selector(this, "chr_nvram_selector", 160, 3);

    caption(this, "misc_roms_caption", "Misc ROMs", 230, 2);
    misc_roms_selector = selector(this, "misc_roms_selector", 300, 2, 45);
    for (int count = 0; count < 4; ++count)
        misc_roms_selector->addItem(QString::number(count));
    caption(this, "expansion_caption", "Expansion", 230, 3);
    // The y of 57 is row 3 written out (3 * 19), as this edit does not go through the selector
    // helper; it has to change along with row_height.
    expansion_edit = make_edit(this, "expansion_edit", QRect(300, 57, 45, 15), 2);

    // The width is the right edge shared by the rightmost controls, such as 278 + 67 for the
    // timing and 300 + 45 for the misc ROMs.
    resize(345, section_height);
}

void nes2_section::connect_controls()
{
    const std::pair<QLineEdit*, zeziver::number_field> numbers[] = {
        {submapper_edit, zeziver::number_field::submapper},
        {expansion_edit, zeziver::number_field::expansion}};
    for (const auto& [edit, field] : numbers) {
        // The field is captured by copy, since the array is gone when this function returns.
        // textEdited, unlike textChanged, is not raised by the setText in show_fields.
        connect(edit, &QLineEdit::textEdited, this,
                [this, field](const QString& text) { emit number_edited(field, text); });
        connect(edit, &QLineEdit::editingFinished, this, &nes2_section::number_left);
    }
    // activated is raised by the user's choice and not by setCurrentIndex, which is what lets
    // show_fields move the selectors silently.
    for (QComboBox* box : {console_selector, timing_selector, vs_ppu_selector, vs_hardware_selector,
                           extended_selector, prg_ram_selector, prg_nvram_selector,
                           chr_ram_selector, chr_nvram_selector, misc_roms_selector})
        connect(box, &QComboBox::activated, this, &nes2_section::choices_changed);
    // This second connection on the console selector runs after choices_changed, as Qt calls slots
    // in the order they were connected.
    connect(console_selector, &QComboBox::activated, this, &nes2_section::show_console_details);
}

void nes2_section::show_console_details()
{
    const int console = console_selector->currentIndex();
    const bool vs = console == static_cast<int>(zeziver::console_type::vs_system);
    const bool extended = console == static_cast<int>(zeziver::console_type::extended);
    // The casts give the braced list one element type; labels and combo boxes mixed would not
    // compile in a range for.
    for (QWidget* widget :
         {static_cast<QWidget*>(vs_ppu_caption), static_cast<QWidget*>(vs_ppu_selector),
          static_cast<QWidget*>(vs_hardware_caption), static_cast<QWidget*>(vs_hardware_selector)})
        widget->setVisible(vs);
    extended_caption->setVisible(extended);
    extended_selector->setVisible(extended);
}

void nes2_section::show_fields(const zeziver::header_editor_model& model)
{
    const zeziver::nes2_info& info = model.nes2_choices();
    console_selector->setCurrentIndex(static_cast<int>(info.console));
    timing_selector->setCurrentIndex(static_cast<int>(info.timing));
    vs_ppu_selector->setCurrentIndex(info.vs_ppu_type);
    vs_hardware_selector->setCurrentIndex(info.vs_hardware_type);
    extended_selector->setCurrentIndex(info.extended_console_type);
    // The model keeps RAM sizes in bytes while the selectors count in shifts; choices converts the
    // other way.
    prg_ram_selector->setCurrentIndex(zeziver::ram_shift_of(info.prg_ram_bytes));
    prg_nvram_selector->setCurrentIndex(zeziver::ram_shift_of(info.prg_nvram_bytes));
    chr_ram_selector->setCurrentIndex(zeziver::ram_shift_of(info.chr_ram_bytes));
    chr_nvram_selector->setCurrentIndex(zeziver::ram_shift_of(info.chr_nvram_bytes));
    misc_roms_selector->setCurrentIndex(info.misc_roms);
    // Needed because setCurrentIndex raises no activated, and placed after the console index is
    // set because it reads that index.
    show_console_details();
    const std::pair<QLineEdit*, zeziver::number_field> numbers[] = {
        {submapper_edit, zeziver::number_field::submapper},
        {expansion_edit, zeziver::number_field::expansion}};
    for (const auto& [edit, field] : numbers) {
        const QString text = latin1(model.number_text(field));
        // Only a text that differs is set, so that the cursor stays where the user types.
        if (edit->text() != text)
            edit->setText(text);
    }
}

zeziver::nes2_info nes2_section::choices() const
{
    // The two line edits are not read here; their text travels through number_edited instead.
    zeziver::nes2_info info;
    // A combo box without a current entry reports -1; the clamp turns that into 0, the first
    // entry, before the cast.
    info.console =
        static_cast<zeziver::console_type>(std::max(0, console_selector->currentIndex()));
    info.timing =
        static_cast<zeziver::cpu_ppu_timing>(std::max(0, timing_selector->currentIndex()));
    // Only the details of the chosen console are read. If the user picks a VS hardware type and
    // then switches to NES/Famicom, the hidden selector keeps its entry but the result keeps the
    // default of nes2_info.
    if (info.console == zeziver::console_type::vs_system) {
        info.vs_ppu_type = std::max(0, vs_ppu_selector->currentIndex());
        info.vs_hardware_type = std::max(0, vs_hardware_selector->currentIndex());
    } else if (info.console == zeziver::console_type::extended) {
        info.extended_console_type = std::max(0, extended_selector->currentIndex());
    }
    info.prg_ram_bytes = zeziver::ram_bytes_of_shift(prg_ram_selector->currentIndex());
    info.prg_nvram_bytes = zeziver::ram_bytes_of_shift(prg_nvram_selector->currentIndex());
    info.chr_ram_bytes = zeziver::ram_bytes_of_shift(chr_ram_selector->currentIndex());
    info.chr_nvram_bytes = zeziver::ram_bytes_of_shift(chr_nvram_selector->currentIndex());
    info.misc_roms = std::max(0, misc_roms_selector->currentIndex());
    return info;
}
