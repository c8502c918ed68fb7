// The Split panel: chips for the selected ROM, the output folder, and the split itself.
#include "app/form.h"

#include "app/control_look.h"
#include "app/panel_controls.h"
#include "app/progress_display.h"
#include "platform/folders.h"
#include "tools/chip_table.h"
#include "tools/split_rom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

using zeziver::chip_list;

// Hands the selected ROM to split_rom() with the number of copies for each chosen chip.
// SplitButonClick() copies the ROM's path, its header and the current folder into the split_*
// fields of state, and the later handlers take them from there, not from the browser's selection.
// PRTChange() corrects the picks through choose_chip(), and SpeedButton14Click() counts the copies
// from the selectors' rows.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void fill_chip_selector(QComboBox* box, chip_list list)
{
    // Added in list order, because the row is later passed to raise_chip() and chip_copies() as
    // the chip.
    for (std::string_view text : zeziver::chip_texts(list))
        box->addItem(latin1(text));
}

void show_copies(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
    // The label was sized for its former text; without this a longer one would be cut off.
    label->adjustSize();
}

// The selector's row raised to one that holds size_kb, and its copies shown beside it.
int choose_chip(QComboBox* box, QLabel* copies, chip_list list, int size_kb)
{
    // With no current row the index is -1, and row 0 is used instead.
    const int row = zeziver::raise_chip(list, std::max(box->currentIndex(), 0), size_kb);
    box->setCurrentIndex(row);
    // Counted for the raised row, not for the one the user picked.
    const int count = zeziver::chip_copies(list, row, size_kb);
    show_copies(copies, zeziver::copies_label(count));
    return count;
}

} // namespace

void TForm1::create_split_controls()
{
    QWidget* box = Split_box;
    Label16 =
        make_label(box, "Label16", QStringLiteral("PRG ROM type"), QPoint(8, 24), colours::silver);
    PRT = make_combo_box(box, "PRT", QRect(88, 19, 137, 17));
    fill_chip_selector(PRT, chip_list::prg);
    Label22 = make_label(box, "Label22", QStringLiteral("x1"), QPoint(232, 24), colours::silver);
    Label17 =
        make_label(box, "Label17", QStringLiteral("CHR ROM type"), QPoint(8, 48), colours::silver);
    CRT = make_combo_box(box, "CRT", QRect(88, 43, 137, 17));
    fill_chip_selector(CRT, chip_list::chr);
    // The CHR RAM text is no row of the list: the selector shows it while no row is chosen.
    CRT->setPlaceholderText(latin1(zeziver::chr_ram_text));
    Label23 = make_label(box, "Label23", QStringLiteral("x1"), QPoint(232, 48), colours::silver);
    Label21 =
        make_label(box, "Label21", QStringLiteral("Path to split:"), QPoint(16, 64), colours::grey);
    ProgressBar1 = make_progress_bar(box, "ProgressBar1", QRect(88, 67, 166, 9));
    Edit1 = make_edit(box, "Edit1", QRect(16, 80, 217, 19));
    Edit1->setReadOnly(true);
    SpeedButton16 = make_chooser_button(box, "SpeedButton16", QRect(232, 78, 23, 23));
    CheckBox6 = make_check_box(box, "CheckBox6", QString(), QRect(16, 107, 17, 17), colours::silver,
                               colours::panel_grey);
    CheckBox6->setCursor(Qt::PointingHandCursor);
    // CheckBox6 has no caption of its own; this label carries it, and a click on it toggles the
    // box through Label18Click().
    Label18 =
        make_clickable_label(box, "Label18", QStringLiteral("split header into separate file"),
                             QRect(32, 110, 153, 14), colours::silver);
    Label18->setWordWrap(true);
    SpeedButton14 = make_flat_button(box, "SpeedButton14", QStringLiteral("Split"),
                                     QRect(208, 104, 49, 22), colours::lime);
    SpeedButton17 = make_flat_button(box, "SpeedButton17", QStringLiteral("X"),
                                     QRect(256, 8, 14, 16), colours::red);
}

void TForm1::connect_split_controls()
{
    connect_guarded(SplitButton, &QToolButton::clicked, &TForm1::SplitButonClick);
    // activated comes only from the user's choice, unlike currentIndexChanged, so the
    // setCurrentIndex() calls in the handlers do not run PRTChange() again.
    connect_guarded(PRT, &QComboBox::activated, &TForm1::PRTChange);
    connect_guarded(CRT, &QComboBox::activated, &TForm1::PRTChange);
    connect_guarded(SpeedButton16, &QToolButton::clicked, &TForm1::SpeedButton16Click);
    connect_guarded(Label18, &clickable_label::clicked, &TForm1::Label18Click);
    connect_guarded(SpeedButton14, &QToolButton::clicked, &TForm1::SpeedButton14Click);
    connect_guarded(SpeedButton17, &QToolButton::clicked, &TForm1::SpeedButton17Click);
}

void TForm1::SplitButonClick()
{
    const zeziver::NES_class& info = state.nes_info;
    // Thrown before state or the controls are touched, so a ROM with no PRG leaves the panel as it
    // was.
    if (info.prg_kb < 1)
        throw std::invalid_argument(zeziver::no_prg_to_split);
    state.split_rom_file = state.rom_file;
    // A copy, so later changes of nes_info do not reach the split.
    state.split_info = info;
    state.split_folder = zeziver::current_folder();

    PRT->setCurrentIndex(zeziver::fitting_chip(chip_list::prg, info.prg_kb));
    // The label starts at one copy beside the fitting chip; PRTChange() counts anew once the user
    // picks a row.
    show_copies(Label22, zeziver::copies_label(1));
    if (info.chr_kb != 0) {
        CRT->setCurrentIndex(zeziver::fitting_chip(chip_list::chr, info.chr_kb));
        show_copies(Label23, zeziver::copies_label(1));
        CRT->setEnabled(true);
    } else {
        show_copies(Label23, std::string(zeziver::chr_ram_copies_label));
        CRT->setEnabled(false);
    }
    Edit1->setText(shortened_path_text(Edit1, state.split_folder, Edit1->width()));
    open_tool_panel(Split_box);
}

void TForm1::PRTChange()
{
    choose_chip(PRT, Label22, chip_list::prg, state.split_info.prg_kb);
    if (state.split_info.chr_kb < 1) {
        // Row -1 brings up the placeholder, the CHR RAM text.
        CRT->setCurrentIndex(-1);
        show_copies(Label23, std::string(zeziver::chr_ram_copies_label));
        return;
    }
    // Run even when only PRT was changed, since both selectors share this handler.
    choose_chip(CRT, Label23, chip_list::chr, state.split_info.chr_kb);
}

void TForm1::SpeedButton16Click()
{
    const std::optional<std::string> chosen = ui().choose_folder(QString(), state.split_folder);
    if (!chosen)
        return;
    // The folder becomes the current one and is then read back, so split_folder holds the path as
    // the system gives it; if the change throws, the former folder stays in use.
    zeziver::change_folder(*chosen);
    state.split_folder = zeziver::current_folder();
    Edit1->setText(shortened_path_text(Edit1, state.split_folder, Edit1->width()));
    refresh_browser();
}

void TForm1::Label18Click()
{
    CheckBox6->toggle();
}

void TForm1::SpeedButton14Click()
{
    const zeziver::NES_class& info = state.split_info;
    zeziver::split_request request{state.split_rom_file, state.split_folder, CheckBox6->isChecked(),
                                   info};
    // The same call choose_chip() makes for the label, here on the rows as they stand at the
    // click.
    request.prg_copies = zeziver::chip_copies(chip_list::prg, PRT->currentIndex(), info.prg_kb);
    // Without CHR ROM the row may be -1, which is no chip, so chr_copies keeps the value the
    // request was made with.
    if (info.chr_kb > 0)
        request.chr_copies = zeziver::chip_copies(chip_list::chr, CRT->currentIndex(), info.chr_kb);
    ProgressBar1->show();
    zeziver::split_rom(request, progress_on(ProgressBar1));
    refresh_browser();
    state.rom_file.clear();
    ProgressBar1->hide();
    SpeedButton17Click();
}

void TForm1::SpeedButton17Click()
{
    // Ends both a finished split and one given up with X.
    close_tool_panel(Split_box);
}
