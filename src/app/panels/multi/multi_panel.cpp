// The Multi panel: the game list, the chips with their fill maps, and the multigame build.
#include "app/panels/multi/multi_panel.h"

#include "app/browser/file_drops.h"
#include "app/dialogs/dialog_texts.h"
#include "app/panels/multi/game_list_box.h"
#include "app/panels/multi/rom_player.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/widgets/progress_display.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "tools/chip_table.h"
#include "tools/menu_program.h"
#include "tools/multicart_plan.h"
#include "tools/multigame_build.h"
#include "tools/multigame_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>

#include <optional>

namespace {

using zeziver::multigame_change;

// The full mark, red on black, beside the last cell of the ninth line.
void draw_full_mark(QPainter& painter, int top)
{
    painter.fillRect(QRect(zeziver::full_text_left, top, zeziver::full_mark_width,
                           zeziver::full_mark_height + 1),
                     colours::black);
    for (const zeziver::mark_pixel& pixel : zeziver::full_mark_pixels())
        painter.fillRect(QRect(zeziver::full_text_left + pixel.x, top + pixel.y, 1, 1),
                         colours::red);
}

QImage fill_map_image(const zeziver::fill_map& map)
{
    QImage image(zeziver::fill_map_width, zeziver::fill_map_height, QImage::Format_RGB32);
    image.fill(colours::black);
    QPainter painter(&image);
    // Each cell is painted twice: the whole square in the border colour, then the inside in the
    // fill colour.
    for (int cell = 0; cell < static_cast<int>(map.cells.size()); ++cell) {
        const QRect square(zeziver::fill_cell_left(cell), zeziver::fill_cell_top(cell),
                           zeziver::fill_cell_side, zeziver::fill_cell_side);
        painter.fillRect(square, to_qcolor(map.cells[static_cast<std::size_t>(cell)].border));
        // Shrinking by one pixel on every side leaves the border as a frame; a 6 pixel square
        // would keep a 4 pixel core.
        painter.fillRect(square.adjusted(1, 1, -1, -1),
                         to_qcolor(map.cells[static_cast<std::size_t>(cell)].fill));
    }
    // Drawn after the cells so that the mark lies on top of them.
    if (map.full)
        draw_full_mark(painter, map.full_text_top());
    // The painter has to let go of the image before it is returned, since it must not stay active
    // on an image that is moved away.
    painter.end();
    return image;
}

void paint_fill_map(QLabel* image, const zeziver::fill_map& map)
{
    image->setPixmap(QPixmap::fromImage(fill_map_image(map)));
}

void paint_black(QLabel* image)
{
    QPixmap black(zeziver::fill_map_width, zeziver::fill_map_height);
    black.fill(colours::black);
    image->setPixmap(black);
}

} // namespace

// The shared state, the guard and the host are kept as references, so they must outlive the panel.
multi_panel::multi_panel(QWidget* window, app_state& shared, const error_guard& guard,
                         panel_host& host)
    : group_box(window, QStringLiteral("Prepare iNES file")), shared_(shared), guard_(guard),
      host_(host)
{
    dress_tool_panel(this, "MultiBox", QSize(385, 213), colours::panel_grey);
    create_controls();
    connect_controls();
}

void multi_panel::create_controls()
{
    make_label(this, "Label5", QStringLiteral("Game list of future Multi ROM"), QPoint(8, 14),
               colours::silver);
    auto_chip_box = make_check_box(this, "CheckBox8", {}, QRect(240, 12, 13, 13), colours::black,
                                   colours::silver);
    auto_chip_caption = make_clickable_label(this, "Label29", QStringLiteral("Auto ROM choose"),
                                             QRect(257, 13, 96, 13), colours::silver);

    games_ = new game_list_model(this);
    game_list = new game_list_box(this);
    game_list->setObjectName(QStringLiteral("ListBox2"));
    // The view's row functions call model() directly, so the model is attached before anything
    // selects or reads a row.
    game_list->setModel(games_);
    game_list->setFont(small_font());
    game_list->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one entry for all, which holds because the model gives every row the
    // same size hint.
    game_list->setUniformItemSizes(true);
    set_colours(game_list, colours::black, colours::grey);
    game_list->setGeometry(8, 26, 321, 49);

    add_button =
        make_push_button(this, "SpeedButton27", QStringLiteral("+"), QRect(334, 26, 23, 23), 16);
    remove_button =
        make_push_button(this, "SpeedButton28", QStringLiteral("-"), QRect(358, 26, 23, 23), 16);
    up_button =
        make_push_button(this, "SpeedButton13", QStringLiteral("up"), QRect(334, 52, 23, 23));
    down_button =
        make_push_button(this, "SpeedButton8", QStringLiteral("dn"), QRect(358, 52, 23, 23));
    for (QToolButton* button : {remove_button, up_button, down_button})
        button->setEnabled(false);
    // Read out by what they do: their captions are signs and the list has no label.
    game_list->setAccessibleName(QStringLiteral("Games"));
    add_button->setAccessibleName(QStringLiteral("Add games"));
    remove_button->setAccessibleName(QStringLiteral("Remove the selected game"));

    make_label(this, "Label26", QStringLiteral("PRG ROM"), QPoint(8, 82), colours::silver);
    prg_chip_selector = make_combo_box(this, "ComboBox2", QRect(56, 79, 132, 16));
    fill_chip_selector(prg_chip_selector, zeziver::chip_list::prg);
    chr_image_box = make_check_box(this, "CheckBox7", {}, QRect(197, 80, 13, 13), colours::black,
                                   colours::silver);
    // Ticked before connect_controls runs, so CheckBox7Click is not called for it and the panel's
    // state is not written here.
    chr_image_box->setChecked(true);
    chr_image_caption = make_clickable_label(this, "Label28", QStringLiteral("CHR ROM"),
                                             QRect(214, 81, 48, 13), colours::silver);
    chr_chip_selector = make_combo_box(this, "ComboBox3", QRect(262, 79, 119, 16));
    fill_chip_selector(chr_chip_selector, zeziver::chip_list::chr);

    prg_fill_map = make_label(this, "Image5", {},
                              QRect(8, 98, zeziver::fill_map_width, zeziver::fill_map_height),
                              colours::black, colours::black);
    chr_fill_map = make_label(this, "Image6", {},
                              QRect(201, 98, zeziver::fill_map_width, zeziver::fill_map_height),
                              colours::black, colours::black);
    paint_black(prg_fill_map);
    paint_black(chr_fill_map);

    make_label(this, "Label27", QStringLiteral("Output path:"), QPoint(8, 160), colours::grey);
    output_folder_edit = make_edit(this, "Edit2", QRect(78, 157, 276, 16));
    output_folder_edit->setReadOnly(true);
    folder_button = make_chooser_button(this, "SpeedButton19", QRect(358, 156, 23, 18));

    build_button = make_flat_button(this, "SpeedButton18", QStringLiteral("Make multigame ROM"),
                                    QRect(8, 175, 124, 16), colours::orange);
    // Stays off until enable_build finds both a buildable list and an output folder.
    build_button->setEnabled(false);
    progress_bar = make_progress_bar(this, "ProgressBar2", QRect(138, 179, 214, 9));
    close_button = make_flat_button(this, "SpeedButton26", QStringLiteral("X"),
                                    QRect(358, 175, 23, 16), colours::red);
    set_close_button(close_button);

    // The playable ROM's row; a build made without cc65 has no menu and leaves it out.
    playable_box = make_check_box(this, "PlayableBox", {}, QRect(8, 196, 13, 13), colours::black,
                                  colours::silver);
    playable_caption = make_clickable_label(this, "PlayableLabel", QStringLiteral("Playable ROM"),
                                            QRect(25, 197, 70, 13), colours::silver);
    // The length limit keeps typed text within the width of a menu name; the name edit below has
    // the same limit.
    title_edit = make_edit(this, "TitleEdit", QRect(98, 194, 100, 16),
                           static_cast<int>(zeziver::menu_name_width));
    title_edit->setPlaceholderText(QStringLiteral("Menu title"));
    name_edit = make_edit(this, "NameEdit", QRect(202, 194, 120, 16),
                          static_cast<int>(zeziver::menu_name_width));
    name_edit->setPlaceholderText(QStringLiteral("Menu name of the game"));
    play_button = make_flat_button(this, "PlayButton", QStringLiteral("Play"),
                                   QRect(328, 194, 53, 16), colours::orange);
    for (QWidget* control : {static_cast<QWidget*>(title_edit), static_cast<QWidget*>(name_edit),
                             static_cast<QWidget*>(play_button)})
        control->setEnabled(false);
    if (!zeziver::multicart_available())
        for (QWidget* control :
             {static_cast<QWidget*>(playable_box), static_cast<QWidget*>(playable_caption),
              static_cast<QWidget*>(title_edit), static_cast<QWidget*>(name_edit),
              static_cast<QWidget*>(play_button)})
            control->hide();
}

void multi_panel::connect_controls()
{
    // Handlers such as add_game_files and PlayButtonClick throw a refusal, and Qt does not support
    // exceptions passing through its signal delivery, so the handlers are run through the guard.
    guard_.connect(close_button, &QToolButton::clicked, this, &multi_panel::SpeedButton26Click);
    guard_.connect(add_button, &QToolButton::clicked, this, &multi_panel::SpeedButton27Click);
    guard_.connect(remove_button, &QToolButton::clicked, this, &multi_panel::SpeedButton28Click);
    guard_.connect(up_button, &QToolButton::clicked, this, &multi_panel::SpeedButton13Click);
    guard_.connect(down_button, &QToolButton::clicked, this, &multi_panel::SpeedButton8Click);
    guard_.connect(game_list, &game_list_box::entry_clicked, this, &multi_panel::ListBox2Click);
    guard_.connect(game_list, &game_list_box::key_released, this, &multi_panel::ListBox2Click);
    connect(game_list, &game_list_box::pointer_moved, this,
            [this](const QPoint& at) { guard_.run([&] { ListBox2MouseMove(at); }); });
    guard_.connect(chr_image_box, &QCheckBox::toggled, this, &multi_panel::CheckBox7Click);
    // The caption toggles the box rather than calling the handler, so a click on either takes the
    // same path through toggled.
    connect(chr_image_caption, &clickable_label::clicked, chr_image_box, &QCheckBox::toggle);
    guard_.connect(auto_chip_box, &QCheckBox::toggled, this, &multi_panel::CheckBox8Click);
    connect(auto_chip_caption, &clickable_label::clicked, auto_chip_box, &QCheckBox::toggle);
    // activated is not raised when refresh sets the selector's index, so the handler and refresh
    // do not call each other in a loop.
    guard_.connect(prg_chip_selector, &QComboBox::activated, this, &multi_panel::ComboBox2Change);
    guard_.connect(chr_chip_selector, &QComboBox::activated, this, &multi_panel::ComboBox3Change);
    // The edit is read-only and its text is set by code, which textChanged reports and textEdited
    // would not.
    guard_.connect(output_folder_edit, &QLineEdit::textChanged, this, &multi_panel::enable_build);
    guard_.connect(folder_button, &QToolButton::clicked, this, &multi_panel::SpeedButton19Click);
    guard_.connect(build_button, &QToolButton::clicked, this, &multi_panel::SpeedButton18Click);
    guard_.connect(playable_box, &QCheckBox::toggled, this, &multi_panel::PlayableBoxClick);
    connect(playable_caption, &clickable_label::clicked, playable_box, &QCheckBox::toggle);
    guard_.connect(title_edit, &QLineEdit::textEdited, this, &multi_panel::TitleEditChange);
    // textEdited leaves out the setText in show_selected_name, so showing another game's name does
    // not write it back into the list.
    guard_.connect(name_edit, &QLineEdit::textEdited, this, &multi_panel::NameEditChange);
    guard_.connect(play_button, &QToolButton::clicked, this, &multi_panel::PlayButtonClick);
    // The viewport is the widget of a scroll area that lies under the pointer, so the drops are
    // taken there and not on the list itself.
    accept_file_drops(game_list->viewport(), [this](const std::vector<std::string>& paths) {
        // Only where "+" could add them.
        if (add_button->isEnabled())
            guard_.run([&] { add_game_files(paths); });
    });
}

void multi_panel::refresh(multigame_change change)
{
    // Fitting comes first: the selectors and the maps below have to show the chip rows it settles
    // on.
    zeziver::fit_multi_chips(state.multigame);
    prg_chip_selector->setCurrentIndex(state.multigame.prg_row);
    chr_chip_selector->setCurrentIndex(state.multigame.chr_row);
    const zeziver::multigame_view view = zeziver::draw_multigame(state.multigame, change);
    // A map missing from the view was not asked for by this change, and the picture already shown
    // stays.
    if (view.prg_map)
        paint_fill_map(prg_fill_map, *view.prg_map);
    if (view.chr_map)
        paint_fill_map(chr_fill_map, *view.chr_map);
    add_button->setEnabled(view.add_enabled);
    up_button->setEnabled(view.up_enabled);
    down_button->setEnabled(view.down_enabled);
    show_selected_name();
}

void multi_panel::show_selected_name()
{
    const zeziver::multigame_state& list = state.multigame;
    // The name is editable only for a playable build with a game selected. With selected at -1, or
    // past the names, the edit is emptied and disabled, so the text of an earlier game does not
    // linger.
    const bool chosen =
        list.playable && list.selected >= 0 && list.selected < static_cast<int>(list.names.size());
    name_edit->setEnabled(chosen);
    name_edit->setText(chosen ? latin1_text(list.names[static_cast<std::size_t>(list.selected)])
                              : QString());
}

void multi_panel::show_game_list()
{
    games_->set_games(state.multigame.games);
    // set_games resets the model and with it the view's current row, so the selection is put back
    // from the state.
    game_list->set_current_row(state.multigame.selected);
}

void multi_panel::enable_after_edit()
{
    remove_button->setEnabled(!state.multigame.games.empty());
    enable_build();
}

void multi_panel::enable_build()
{
    // The edit's text serves only as a sign that a folder was chosen; the path itself is in
    // state.folder.
    build_button->setEnabled(
        zeziver::multigame_buildable(state.multigame, !output_folder_edit->text().isEmpty()));
}

void multi_panel::open()
{
    host_.open_panel(this);
    game_list->setFocus();
    // The list is reset before the output edit is cleared, because clearing a filled edit raises
    // textChanged, and enable_build then judges the already empty list.
    zeziver::reset_multigame(state.multigame);
    show_game_list();
    state.folder.clear();
    output_folder_edit->clear();
    prg_chip_selector->setCurrentIndex(0);
    chr_chip_selector->setCurrentIndex(0);
    // Blackened first, so that no map from the previous opening remains if the refresh below
    // paints none.
    paint_black(prg_fill_map);
    paint_black(chr_fill_map);
    // Forgets the last build, so Play cannot open a ROM that belongs to an earlier list.
    built_rom_.clear();
    play_button->setEnabled(false);
    refresh(multigame_change::games);
}

void multi_panel::SpeedButton26Click()
{
    host_.close_panel(this);
    // The bar stays visible after a build, and closing the panel is what hides it.
    progress_bar->hide();
}

void multi_panel::SpeedButton27Click()
{
    file_dialog_request request;
    request.title = add_games_title;
    request.filters = rom_file_filters;
    // The dialog starts where games were last added from, or in the browser's folder if none were
    // added yet.
    request.folder = state.games_folder.empty() ? shared_.listed_folder : state.games_folder;
    request.multiple = true;
    add_game_files(guard_.ui().open_files(request));
}

void multi_panel::add_game_files(const std::vector<std::string>& paths)
{
    std::optional<zeziver::refusal> refused;
    if (!paths.empty()) {
        // Remembered before the games are added, so the next dialog opens there even if this
        // addition is refused.
        state.games_folder = zeziver::folder_of(paths.front());
        // The refusal is held back instead of thrown at once: the games that did fit are in the
        // list, and the list, maps and buttons must show them first.
        refused = zeziver::add_games(state.multigame, paths);
        show_game_list();
        refresh(multigame_change::games);
    }
    // Also reached with no paths; the list then just takes the focus back and the buttons are
    // brought up to date.
    game_list->setFocus();
    enable_after_edit();
    // Told after the panel shows what was added.
    if (refused)
        throw *refused;
}

void multi_panel::SpeedButton28Click()
{
    // The list is read again only if a game was really removed; the maps are refreshed either way.
    if (zeziver::remove_selected_game(state.multigame)) {
        show_game_list();
        enable_after_edit();
    }
    refresh(multigame_change::games);
}

void multi_panel::SpeedButton13Click()
{
    // The step is -1 for up and 1 for down. After a move the list is rebuilt, and show_game_list
    // selects the row held in the state.
    if (zeziver::move_selected_game(state.multigame, -1))
        show_game_list();
    refresh(multigame_change::arrangement);
}

void multi_panel::SpeedButton8Click()
{
    if (zeziver::move_selected_game(state.multigame, 1))
        show_game_list();
    refresh(multigame_change::arrangement);
}

void multi_panel::ListBox2Click()
{
    // The view is the source here and the state follows, with -1 for no selection; refresh then
    // shows that game's name and maps.
    state.multigame.selected = game_list->current_row();
    refresh(multigame_change::arrangement);
}

void multi_panel::ListBox2MouseMove(const QPoint& at)
{
    const QModelIndex index = game_list->indexAt(at);
    // Off the entries the tooltip is emptied, or the last game's name would stay up over the blank
    // part of the list.
    game_list->setToolTip(index.isValid() ? game_list->text(index.row()) : QString());
}

void multi_panel::CheckBox7Click()
{
    state.multigame.chr_image = chr_image_box->isChecked();
    // No refresh follows: the tick decides whether the CHR chip can be picked, and the maps stay
    // as they are.
    chr_chip_selector->setEnabled(state.multigame.chr_image);
}

void multi_panel::CheckBox8Click()
{
    state.multigame.auto_chip = auto_chip_box->isChecked();
    refresh(multigame_change::arrangement);
}

void multi_panel::ComboBox2Change()
{
    // The state has to take the new row before refresh, which sets the selector from the state and
    // would otherwise undo the pick.
    state.multigame.prg_row = prg_chip_selector->currentIndex();
    refresh(multigame_change::prg_chip);
}

void multi_panel::ComboBox3Change()
{
    state.multigame.chr_row = chr_chip_selector->currentIndex();
    refresh(multigame_change::chr_chip);
}

void multi_panel::SpeedButton19Click()
{
    const std::optional<std::string> folder =
        guard_.ui().choose_folder(output_folder_title, shared_.listed_folder);
    if (!folder)
        return;
    state.folder = zeziver::entered_folder(*folder);
    // The edit gets a text shortened to its width, so it must not be read back as a path; the
    // build uses state.folder. Setting it raises textChanged, which leads to enable_build.
    output_folder_edit->setText(
        shortened_path_text(output_folder_edit, state.folder, output_folder_edit->width()));
    host_.folder_chosen(state.folder);
}

void multi_panel::SpeedButton18Click()
{
    // Taken once before the build as the full scale of the bar; the callback then reports the
    // kilobytes done against it.
    const int total_kb = zeziver::multigame_build_total_kb(state.multigame);
    const zeziver::progress_callback follow = progress_on(progress_bar);
    // Sets the bar to zero before it is shown, so the end of an earlier build does not flash up.
    follow(0, total_kb);
    progress_bar->show();
    // Cleared before the build starts: if it throws, Play stays disabled and no older ROM is
    // offered as the new one.
    built_rom_.clear();
    play_button->setEnabled(false);
    const std::vector<std::string> written = zeziver::build_multigame(
        state.multigame, state.folder, [&](int done_kb) { follow(done_kb, total_kb); });
    if (state.multigame.playable) {
        // Relies on the playable ROM being the last path in the returned list, so a change to the
        // order of the written files must keep it there.
        built_rom_ = written.back();
        // A finished ROM alone is not enough; the desktop must also have a program to play it.
        play_button->setEnabled(desktop_has_player(built_rom_));
    }
    host_.files_written(written);
}

void multi_panel::PlayableBoxClick()
{
    state.multigame.playable = playable_box->isChecked();
    // Only the title is switched here, because refresh reaches show_selected_name, which does the
    // same for the name edit.
    title_edit->setEnabled(state.multigame.playable);
    refresh(multigame_change::arrangement);
}

void multi_panel::TitleEditChange()
{
    // Just stored, without a refresh.
    state.multigame.title = latin1_bytes(title_edit->text());
}

void multi_panel::NameEditChange()
{
    zeziver::multigame_state& list = state.multigame;
    // The bounds are checked again here so that an index of -1 or past the names is never written
    // through. There is no refresh, since its setText would throw the cursor to the end at every
    // key typed.
    if (list.selected >= 0 && list.selected < static_cast<int>(list.names.size()))
        list.names[static_cast<std::size_t>(list.selected)] = latin1_bytes(name_edit->text());
}

void multi_panel::PlayButtonClick()
{
    // built_rom_ is filled whenever this button is enabled, as both are cleared together. A failed
    // start is thrown as a refusal for the guard to handle.
    if (!play_with_desktop(built_rom_))
        throw zeziver::refusal("No program opened \"", built_rom_, "\"");
}
