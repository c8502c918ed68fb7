// The Multi panel: the game list, the chips with their fill maps, and the multigame build.
#include "app/control_look.h"
#include "app/form.h"
#include "app/game_list_box.h"
#include "app/panel_controls.h"
#include "app/progress_display.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "tools/chip_table.h"
#include "tools/multigame_build.h"
#include "tools/multigame_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

namespace {

using zeziver::refresh_trigger;

// ListBox2 is 49 pixels high without a frame, so four whole rows fit (44 pixels) and 5 pixels of a
// fifth show.
constexpr int game_row_height = 11;

const QString games_filters =
    QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)");

// The full mark, red on black, beside the last cell of the ninth line.
void draw_full_mark(QPainter& painter, int top)
{
    // The black ground covers what the map drew at this place before the red pixels go on; it is
    // one pixel row taller than the mark.
    painter.fillRect(QRect(zeziver::full_text_left, top, zeziver::full_mark_width,
                           zeziver::full_mark_height + 1),
                     colours::black);
    for (const zeziver::mark_pixel& pixel : zeziver::full_mark_pixels())
        painter.fillRect(QRect(zeziver::full_text_left + pixel.x, top + pixel.y, 1, 1),
                         colours::red);
}

// Draws the map off screen from the cells' own colours; a cell's position follows from its index
// alone, so the order of map.cells decides the picture.
QImage fill_map_image(const zeziver::fill_map& map)
{
    QImage image(zeziver::fill_map_width, zeziver::fill_map_height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the gaps between cells need this fill.
    image.fill(colours::black);
    QPainter painter(&image);
    for (int cell = 0; cell < static_cast<int>(map.cells.size()); ++cell) {
        const QRect square(zeziver::fill_cell_left(cell), zeziver::fill_cell_top(cell),
                           zeziver::fill_cell_side, zeziver::fill_cell_side);
        // The whole square is painted in the border colour, then its inside over it: a side of n
        // pixels leaves a fill of n - 2 within a one-pixel border.
        painter.fillRect(square, to_qcolor(map.cells[static_cast<std::size_t>(cell)].border));
        painter.fillRect(square.adjusted(1, 1, -1, -1),
                         to_qcolor(map.cells[static_cast<std::size_t>(cell)].fill));
    }
    if (map.full)
        draw_full_mark(painter, map.full_text_top());
    // The painter has to let go of the image before it is returned, since an image should not be
    // copied or moved while it is being painted on.
    painter.end();
    return image;
}

void paint_fill_map(QLabel* image, const zeziver::fill_map& map)
{
    image->setPixmap(QPixmap::fromImage(fill_map_image(map)));
}

// Shows an empty map of the same size as a drawn one, for the time before refresh_multi delivers
// the first.
void paint_black(QLabel* image)
{
    QPixmap black(zeziver::fill_map_width, zeziver::fill_map_height);
    black.fill(colours::black);
    image->setPixmap(black);
}

// A chip's row in the selector is its position in chip_texts. prg_row and chr_row hold these row
// numbers, so the entries must stay in that order, without extra ones before or between them.
void fill_chip_selector(QComboBox* selector, zeziver::chip_list list)
{
    for (const std::string_view text : zeziver::chip_texts(list))
        selector->addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    selector->setCurrentIndex(0);
}

// Fits the chips, shows their rows, reads the games and paints the maps.
void refresh_multi(TForm1& form, refresh_trigger trigger)
{
    // Fitting comes first because it works on the rows in state.multigame, which the selectors and
    // the drawing then read. The selectors are overwritten from the state here, so a handler must
    // store a user's choice in the state before it calls this function.
    zeziver::fit_multi_chips(form.state.multigame, trigger);
    form.ComboBox2->setCurrentIndex(form.state.multigame.prg_row);
    form.ComboBox3->setCurrentIndex(form.state.multigame.chr_row);
    const zeziver::multigame_view view = zeziver::draw_multigame(
        form.state.multigame, trigger, form.state.nes_info, form.state.rom_file);
    // A view without a map leaves the picture already on the label.
    if (view.prg_map)
        paint_fill_map(form.Image5, *view.prg_map);
    if (view.chr_map)
        paint_fill_map(form.Image6, *view.chr_map);
    form.SpeedButton27->setEnabled(view.add_enabled);
    form.SpeedButton13->setEnabled(view.up_enabled);
    form.SpeedButton8->setEnabled(view.down_enabled);
}

// ListBox2 from the game list and its selection.
void show_game_list(TForm1& form)
{
    // Clearing also drops the list's current row, but state.multigame.selected survives: it is
    // read back from the list in ListBox2Click, which runs on a click or a released key and not on
    // changes made here.
    form.ListBox2->clear();
    for (const std::string& game : form.state.multigame.games) {
        // Giving the list as parent appends the item and hands it over, so clear() deletes it
        // later. The names are raw file name bytes, hence decodeName.
        auto* item = new QListWidgetItem(QFile::decodeName(game.c_str()), form.ListBox2);
        item->setSizeHint(QSize(0, game_row_height));
    }
    form.ListBox2->setCurrentRow(form.state.multigame.selected);
}

// "-" and the build button by the rule of "+" and "-".
void enable_multi_build_after_edit(TForm1& form)
{
    // After the last game is removed both buttons go off; with one game left, "-" stays on and the
    // build button depends on the output path being filled in.
    const bool has_games = !form.state.multigame.games.empty();
    form.SpeedButton28->setEnabled(has_games);
    form.SpeedButton18->setEnabled(has_games && !form.Edit2->text().isEmpty());
}

} // namespace

// Builds the controls as children of MultiBox, with positions relative to it. MultiBox has to
// exist by now, and connect_multi_controls can only run afterwards, as it needs the pointers set
// here.
void TForm1::create_multi_controls()
{
    QWidget* box = MultiBox;
    Label5 = make_label(box, "Label5", QStringLiteral("Game list of future Multi ROM"),
                        QPoint(8, 14), colours::silver);
    CheckBox8 = make_check_box(box, "CheckBox8", {}, QRect(240, 12, 13, 13), colours::black,
                               colours::silver);
    Label29 = make_clickable_label(box, "Label29", QStringLiteral("Auto ROM choose"),
                                   QRect(257, 13, 96, 13), colours::silver);

    ListBox2 = new game_list_box(box);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setFont(small_font());
    ListBox2->setFrameShape(QFrame::NoFrame);
    ListBox2->setUniformItemSizes(true);
    set_colours(ListBox2, colours::black, colours::grey);
    ListBox2->setGeometry(8, 26, 321, 49);

    SpeedButton27 =
        make_push_button(box, "SpeedButton27", QStringLiteral("+"), QRect(334, 26, 23, 23), 16);
    SpeedButton28 =
        make_push_button(box, "SpeedButton28", QStringLiteral("-"), QRect(358, 26, 23, 23), 16);
    SpeedButton13 =
        make_push_button(box, "SpeedButton13", QStringLiteral("up"), QRect(334, 52, 23, 23));
    SpeedButton8 =
        make_push_button(box, "SpeedButton8", QStringLiteral("dn"), QRect(358, 52, 23, 23));
    // The list starts empty, so there is nothing to remove or move yet; "+" stays enabled as the
    // way to begin.
    for (QToolButton* button : {SpeedButton28, SpeedButton13, SpeedButton8})
        button->setEnabled(false);

    Label26 = make_label(box, "Label26", QStringLiteral("PRG ROM"), QPoint(8, 82), colours::silver);
    ComboBox2 = make_combo_box(box, "ComboBox2", QRect(56, 79, 132, 16));
    fill_chip_selector(ComboBox2, zeziver::chip_list::prg);
    CheckBox7 = make_check_box(box, "CheckBox7", {}, QRect(197, 80, 13, 13), colours::black,
                               colours::silver);
    // CheckBox7 has no handler connected at this point, so the tick does not reach
    // state.multigame.chr_image; the two have to agree from the start.
    CheckBox7->setChecked(true);
    Label28 = make_clickable_label(box, "Label28", QStringLiteral("CHR ROM"),
                                   QRect(214, 81, 46, 13), colours::silver);
    ComboBox3 = make_combo_box(box, "ComboBox3", QRect(262, 79, 119, 16));
    fill_chip_selector(ComboBox3, zeziver::chip_list::chr);

    Image5 = make_label(box, "Image5", {},
                        QRect(8, 98, zeziver::fill_map_width, zeziver::fill_map_height),
                        colours::black, colours::black);
    Image6 = make_label(box, "Image6", {},
                        QRect(201, 98, zeziver::fill_map_width, zeziver::fill_map_height),
                        colours::black, colours::black);
    paint_black(Image5);
    paint_black(Image6);

    Label27 =
        make_label(box, "Label27", QStringLiteral("Output path:"), QPoint(8, 160), colours::grey);
    Edit2 = make_edit(box, "Edit2", QRect(78, 157, 276, 16));
    // The text is a shortened path for display, set by SpeedButton19Click, and not a place to type
    // a folder.
    Edit2->setReadOnly(true);
    SpeedButton19 = make_chooser_button(box, "SpeedButton19", QRect(358, 156, 23, 18));

    SpeedButton18 = make_flat_button(box, "SpeedButton18", QStringLiteral("Make multigame ROM"),
                                     QRect(8, 175, 124, 16), colours::orange);
    SpeedButton18->setEnabled(false);
    ProgressBar2 = make_progress_bar(box, "ProgressBar2", QRect(138, 179, 214, 9));
    SpeedButton26 = make_flat_button(box, "SpeedButton26", QStringLiteral("X"),
                                     QRect(358, 175, 23, 16), colours::red);
}

void TForm1::connect_multi_controls()
{
    connect_guarded(MultiButton, &QToolButton::clicked, &TForm1::MultiButtonClick);
    connect_guarded(SpeedButton26, &QToolButton::clicked, &TForm1::SpeedButton26Click);
    connect_guarded(SpeedButton27, &QToolButton::clicked, &TForm1::SpeedButton27Click);
    connect_guarded(SpeedButton28, &QToolButton::clicked, &TForm1::SpeedButton28Click);
    connect_guarded(SpeedButton13, &QToolButton::clicked, &TForm1::SpeedButton13Click);
    connect_guarded(SpeedButton8, &QToolButton::clicked, &TForm1::SpeedButton8Click);
    connect_guarded(ListBox2, &game_list_box::entry_clicked, &TForm1::ListBox2Click);
    connect_guarded(ListBox2, &game_list_box::key_released, &TForm1::ListBox2KeyUp);
    // This signal carries a position, which connect_guarded cannot pass on, so the guarded call is
    // written out.
    connect(ListBox2, &game_list_box::pointer_moved, this,
            [this](const QPoint& at) { guarded([&] { ListBox2MouseMove(at); }); });
    // toggled also fires when the program switches the box, which is how a click on the label
    // beside it reaches the same handler.
    connect_guarded(CheckBox7, &QCheckBox::toggled, &TForm1::CheckBox7Click);
    connect_guarded(Label28, &clickable_label::clicked, &TForm1::Label28Click);
    connect_guarded(CheckBox8, &QCheckBox::toggled, &TForm1::CheckBox8Click);
    connect_guarded(Label29, &clickable_label::clicked, &TForm1::Label29Click);
    // activated fires for a choice by the user and not for setCurrentIndex. With
    // currentIndexChanged, the calls in refresh_multi would enter this handler again.
    connect_guarded(ComboBox2, &QComboBox::activated, &TForm1::ComboBox2Change);
    connect_guarded(ComboBox3, &QComboBox::activated, &TForm1::ComboBox3Change);
    connect_guarded(Edit2, &QLineEdit::textChanged, &TForm1::Edit2Change);
    connect_guarded(SpeedButton19, &QToolButton::clicked, &TForm1::SpeedButton19Click);
    connect_guarded(SpeedButton18, &QToolButton::clicked, &TForm1::SpeedButton18Click);
}

void TForm1::MultiButtonClick()
{
    open_tool_panel(MultiBox);
    // open_tool_panel gives the focus to the box itself, so the list can take it only afterwards.
    ListBox2->setFocus();
    // The reset has to precede show_game_list and refresh_multi, which both read state.multigame.
    zeziver::reset_multigame(state.multigame);
    show_game_list(*this);
    // If a path was shown, this runs Edit2Change, which disables the build button.
    Edit2->clear();
    ComboBox2->setCurrentIndex(0);
    ComboBox3->setCurrentIndex(0);
    paint_black(Image5);
    paint_black(Image6);
    refresh_multi(*this, refresh_trigger::opened);
}

// The games stay in state.multigame after closing; MultiButtonClick resets them at the next
// opening.
void TForm1::SpeedButton26Click()
{
    close_tool_panel(MultiBox);
    ProgressBar2->hide();
}

void TForm1::SpeedButton27Click()
{
    file_dialog_request request;
    request.title = QStringLiteral("Add games");
    request.filters = games_filters;
    // The first time the dialog starts in the current folder, later in the folder of the first
    // file picked last time.
    request.folder =
        state.multi_games_folder.empty() ? zeziver::current_folder() : state.multi_games_folder;
    request.multiple = true;
    const std::vector<std::string> paths = ui().open_files(request);
    std::string refusal;
    // An empty result means nothing was picked: list, maps and remembered folder stay as they are,
    // and only the focus and the buttons are set again.
    if (!paths.empty()) {
        state.multi_games_folder = zeziver::folder_of(paths.front());
        refusal = zeziver::add_games(state.multigame, paths, state.nes_info, state.rom_file);
        show_game_list(*this);
        refresh_multi(*this, refresh_trigger::added);
    }
    ListBox2->setFocus();
    enable_multi_build_after_edit(*this);
    // Told after the panel shows what was added.
    if (!refusal.empty())
        throw zeziver::multigame_error(refusal);
}

void TForm1::SpeedButton28Click()
{
    // False means the game list did not change, so it need not be rebuilt; the chips and maps are
    // refreshed either way.
    if (zeziver::remove_selected_game(state.multigame)) {
        show_game_list(*this);
        enable_multi_build_after_edit(*this);
    }
    refresh_multi(*this, refresh_trigger::removed);
}

void TForm1::SpeedButton13Click()
{
    // The step is in rows: -1 moves the selected game towards the top, 1 in SpeedButton8Click
    // towards the end.
    if (zeziver::move_selected_game(state.multigame, -1))
        show_game_list(*this);
    refresh_multi(*this, refresh_trigger::touched);
}

void TForm1::SpeedButton8Click()
{
    if (zeziver::move_selected_game(state.multigame, 1))
        show_game_list(*this);
    refresh_multi(*this, refresh_trigger::touched);
}

void TForm1::ListBox2Click()
{
    // Carries the list's current row into the state, where removing, moving and drawing look for
    // it; it is -1 when the list has no current row.
    state.multigame.selected = ListBox2->currentRow();
    refresh_multi(*this, refresh_trigger::touched);
}

// Arrow keys move the row on the press, and the state catches up on the release. While a key is
// held the row runs on, and the maps follow once, when it comes up.
void TForm1::ListBox2KeyUp()
{
    ListBox2Click();
}

void TForm1::ListBox2MouseMove(const QPoint& at)
{
    const QListWidgetItem* item = ListBox2->itemAt(at);
    // Off the entries the tooltip is emptied, or the last game's name would linger over the blank
    // part of the list.
    ListBox2->setToolTip(item ? item->text() : QString());
}

void TForm1::CheckBox7Click()
{
    // Only the CHR selector follows at once; its chosen row is kept while disabled, and the maps
    // are not redrawn here.
    state.multigame.chr_image = CheckBox7->isChecked();
    ComboBox3->setEnabled(state.multigame.chr_image);
}

void TForm1::Label28Click()
{
    // Toggling the box emits its signal, so CheckBox7Click does the work and must not be called
    // here as well.
    CheckBox7->toggle();
}

void TForm1::CheckBox8Click()
{
    state.multigame.auto_chip = CheckBox8->isChecked();
    refresh_multi(*this, refresh_trigger::touched);
}

void TForm1::Label29Click()
{
    CheckBox8->toggle();
}

void TForm1::ComboBox2Change()
{
    // Stored before the refresh, which sets the selector from prg_row and would otherwise put the
    // old choice back. The trigger tells the fitting which of the two selectors the user touched.
    state.multigame.prg_row = ComboBox2->currentIndex();
    refresh_multi(*this, refresh_trigger::prg_chip_picked);
}

void TForm1::ComboBox3Change()
{
    state.multigame.chr_row = ComboBox3->currentIndex();
    refresh_multi(*this, refresh_trigger::chr_chip_picked);
}

void TForm1::Edit2Change()
{
    SpeedButton18->setEnabled(!Edit2->text().isEmpty() && state.multigame.games.size() >= 2);
}

void TForm1::SpeedButton19Click()
{
    const std::optional<std::string> folder =
        ui().choose_folder(QStringLiteral("Output folder"), zeziver::current_folder());
    if (!folder)
        return;
    // The output folder is the program's current folder, shared with the file browser. Choosing
    // one here therefore moves the browser too, and its list has to be refilled.
    zeziver::change_folder(*folder);
    Edit2->setText(shortened_path_text(Edit2, zeziver::current_folder(), Edit2->width()));
    refresh_browser();
}

void TForm1::SpeedButton18Click()
{
    const int total_kb = zeziver::multigame_build_total_kb(state.multigame);
    const zeziver::progress_callback follow = progress_on(ProgressBar2);
    // The bar is set to zero before it is shown, so that the end state of an earlier build does
    // not appear. It then stays visible until the panel is closed.
    follow(0, total_kb);
    ProgressBar2->show();
    // Taken from the current folder and not from Edit2, whose text may be shortened and so not be
    // a usable path.
    const std::string folder = zeziver::current_folder();
    state.multi_prg_file = zeziver::join_path(folder, std::string(zeziver::multi_prg_name));
    state.multi_chr_file = zeziver::join_path(folder, std::string(zeziver::multi_chr_name));
    // The build reports only the kilobytes done, so the lambda adds the total that the progress
    // bar needs. An exception from here leaves the bar on show and ends in guarded.
    zeziver::build_multigame(state.multigame, folder, state.nes_info, state.rom_file,
                             [&](int done_kb) { follow(done_kb, total_kb); });
}
