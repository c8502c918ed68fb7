// The Split panel: chips for the selected ROM, the output folder, and the split itself.
#include "app/panels/split/split_panel.h"

#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/widgets/progress_display.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"
#include "platform/folders.h"
#include "platform/paths.h"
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

namespace {

using zeziver::chip_list;

// The label was sized for its first text, "x1"; without adjustSize a longer one would be cut off.
void show_copies(QLabel* label, std::string_view text)
{
    label->setText(latin1_text(text));
    label->adjustSize();
}

// The chip on its selector and its copies beside it.
void show_chip(QComboBox* box, QLabel* copies, const zeziver::chip_choice& chip)
{
    // Setting the row from code does not send activated, the signal PRTChange listens to, so
    // showing a chip does not start another round of picking.
    box->setCurrentIndex(chip.row);
    show_copies(copies, zeziver::copies_label(chip.copies));
}

} // namespace

// Builds the controls, then wires them. Both chip selectors lead to the same slot, which works out
// the two chips afresh from the rows now selected.
split_panel::split_panel(QWidget* window, app_state& shared, const error_guard& guard,
                         panel_host& host)
    : group_box(window, QStringLiteral("Prepare iNES file")), shared_(shared), guard_(guard),
      host_(host)
{
    dress_tool_panel(this, "Split_box", QSize(273, 129), colours::panel_grey);
    rom_name_label = make_label(this, "SplitRomName", QString(), QRect(108, 0, 140, 12),
                                colours::silver, colours::panel_grey);
    make_label(this, "Label16", QStringLiteral("PRG ROM type"), QPoint(8, 24), colours::silver);
    prg_chip_selector = make_combo_box(this, "PRT", QRect(88, 19, 137, 17));
    fill_chip_selector(prg_chip_selector, chip_list::prg);
    prg_copies_label =
        make_label(this, "Label22", QStringLiteral("x1"), QPoint(232, 24), colours::silver);
    make_label(this, "Label17", QStringLiteral("CHR ROM type"), QPoint(8, 48), colours::silver);
    chr_chip_selector = make_combo_box(this, "CRT", QRect(88, 43, 137, 17));
    fill_chip_selector(chr_chip_selector, chip_list::chr);
    // The CHR RAM text is no row of the list: the selector shows it while no row is chosen.
    chr_chip_selector->setPlaceholderText(latin1_text(zeziver::chr_ram_text));
    chr_copies_label =
        make_label(this, "Label23", QStringLiteral("x1"), QPoint(232, 48), colours::silver);
    make_label(this, "Label21", QStringLiteral("Path to split:"), QPoint(16, 64), colours::grey);
    progress_bar = make_progress_bar(this, "ProgressBar1", QRect(88, 67, 166, 9));
    output_folder_edit = make_edit(this, "Edit1", QRect(16, 80, 217, 19));
    // The text may be a shortened form of the path, so it must not be edited or read back;
    // state.folder holds the real one and changes through the "..." button.
    output_folder_edit->setReadOnly(true);
    folder_button = make_chooser_button(this, "SpeedButton16", QRect(232, 78, 23, 23));
    // The box has no caption of its own. The label beside it carries the words and toggles the box
    // when clicked.
    header_apart_box = make_check_box(this, "CheckBox6", QString(), QRect(16, 107, 17, 17),
                                      colours::silver, colours::panel_grey);
    header_apart_box->setCursor(Qt::PointingHandCursor);
    header_apart_caption =
        make_clickable_label(this, "Label18", QStringLiteral("split header into separate file"),
                             QRect(32, 110, 153, 14), colours::silver);
    header_apart_caption->setWordWrap(true);
    split_button = make_flat_button(this, "SpeedButton14", QStringLiteral("Split"),
                                    QRect(208, 104, 49, 22), colours::lime);
    close_button = make_flat_button(this, "SpeedButton17", QStringLiteral("X"),
                                    QRect(256, 8, 14, 16), colours::red);
    set_close_button(close_button);

    // activated comes only from the user's picks, unlike currentIndexChanged, which would also
    // answer the rows set by show_chip.
    guard_.connect(prg_chip_selector, &QComboBox::activated, this, &split_panel::PRTChange);
    guard_.connect(chr_chip_selector, &QComboBox::activated, this, &split_panel::PRTChange);
    guard_.connect(folder_button, &QToolButton::clicked, this, &split_panel::SpeedButton16Click);
    connect(header_apart_caption, &clickable_label::clicked, header_apart_box, &QCheckBox::toggle);
    guard_.connect(split_button, &QToolButton::clicked, this, &split_panel::SpeedButton14Click);
    connect(close_button, &QToolButton::clicked, this,
            [this] { guard_.run([this] { host_.close_panel(this); }); });
}

void split_panel::open()
{
    const zeziver::NES_class& info = shared_.nes_info;
    // Comes before state is touched: if it throws, the panel keeps what it held and is not opened.
    zeziver::check_splittable(info);
    state.rom_file = shared_.rom_file;
    state.info = info;
    state.folder = shared_.listed_folder;

    // The starting chip follows from the ROM's PRG size, and prg_chip is set along with the
    // selector, so the split has valid copies even if the user never picks a chip.
    prg_chip = zeziver::opening_chip(chip_list::prg, info.prg_kb);
    show_chip(prg_chip_selector, prg_copies_label, prg_chip);
    if (info.chr_kb != 0) {
        chr_chip = zeziver::opening_chip(chip_list::chr, info.chr_kb);
        show_chip(chr_chip_selector, chr_copies_label, chr_chip);
        chr_chip_selector->setEnabled(true);
    } else {
        show_copies(chr_copies_label, zeziver::chr_ram_copies_label);
        chr_chip_selector->setEnabled(false);
    }
    show_output_folder();
    const QString name = file_name_text(zeziver::name_of(state.rom_file));
    // A name too long for the label loses its middle, so its beginning and extension stay
    // readable; the tooltip has it whole.
    rom_name_label->setText(
        rom_name_label->fontMetrics().elidedText(name, Qt::ElideMiddle, rom_name_label->width()));
    rom_name_label->setToolTip(name);
    host_.open_panel(this);
}

void split_panel::show_output_folder()
{
    output_folder_edit->setText(
        shortened_path_text(output_folder_edit, state.folder, output_folder_edit->width()));
}

void split_panel::PRTChange()
{
    const zeziver::NES_class& info = state.info;
    // The selector gives -1 while no row is chosen; std::max turns that into 0, the first row. The
    // size goes along because the chip must hold the whole PRG ROM.
    prg_chip = zeziver::picked_chip(chip_list::prg, std::max(prg_chip_selector->currentIndex(), 0),
                                    info.prg_kb);
    // picked_chip may answer with another row than the one picked, so the result is written back
    // to the selector; otherwise it could show a chip the split does not use.
    show_chip(prg_chip_selector, prg_copies_label, prg_chip);
    // Without CHR ROM there is no size to fit a chip to, so the function ends before picked_chip
    // is asked for one.
    if (info.chr_kb < 1) {
        chr_chip_selector->setCurrentIndex(-1);
        show_copies(chr_copies_label, zeziver::chr_ram_copies_label);
        return;
    }
    // Runs after a PRG pick too; the CHR chip is then worked out again from its own selected row.
    chr_chip = zeziver::picked_chip(chip_list::chr, std::max(chr_chip_selector->currentIndex(), 0),
                                    info.chr_kb);
    show_chip(chr_chip_selector, chr_copies_label, chr_chip);
}

void split_panel::SpeedButton16Click()
{
    const std::optional<std::string> chosen = guard_.ui().choose_folder(QString(), state.folder);
    // Cancelled: the folder and its text stay as they were.
    if (!chosen)
        return;
    // Stored first, because both the edit's text and the host are given the path from
    // state.folder.
    state.folder = zeziver::entered_folder(*chosen);
    show_output_folder();
    host_.folder_chosen(state.folder);
}

// Reads the ROM, header and folder from state, not from shared_, so a ROM selected in the browser
// since opening does not get split by mistake.
void split_panel::SpeedButton14Click()
{
    const zeziver::NES_class& info = state.info;
    zeziver::split_request request{state.rom_file, state.folder, header_apart_box->isChecked(),
                                   info};
    // The copies come from the chips as last shown; open() and PRTChange keep these fields in step
    // with the labels.
    request.prg_copies = prg_chip.copies;
    request.chr_copies = chr_chip.copies;
    progress_bar->show();
    const std::vector<zeziver::split_part> parts =
        zeziver::split_rom(request, progress_on(progress_bar));
    // The host is told and the panel closed only after split_rom has returned its parts.
    host_.folder_changed();
    host_.rom_released();
    progress_bar->hide();
    host_.close_panel(this);
    // The list is built from what split_rom reports, so the names of the parts need not be worked
    // out a second time here. It is handed over last, once the panel is closed.
    std::vector<std::string> written;
    for (const zeziver::split_part& part : parts)
        written.push_back(part.path);
    host_.files_written(written);
}
