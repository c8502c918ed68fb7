// TForm1: creation, layout, the one rule for an open tool panel, and the panels' news.
#include "app/window/form.h"

#include "app/browser/browser.h"
#include "app/panels/about/about_panel.h"
#include "app/panels/advanced/advanced_panel.h"
#include "app/panels/multi/multi_panel.h"
#include "app/panels/splice/splice_panel.h"
#include "app/panels/split/split_panel.h"
#include "app/panels/summary/summary_panel.h"
#include "app/panels/tiles/tiles_panel.h"
#include "app/widgets/accessible_names.h"
#include "app/widgets/control_look.h"
#include "app/window/database_loader.h"
#include "app/window/tool_bar.h"
#include "app/window/window_frame.h"
#include "app/window/window_layout.h"
#include "database/header_comparison.h"
#include "editor/header_writer.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "view/window_snap.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <utility>

#include <algorithm>
#include <cstdlib>

TForm1::TForm1(dialogs* ui, QWidget* parent, const std::string& start_path,
               std::optional<std::vector<std::string>> database_files)
    : QWidget(parent), own_ui_(ui ? nullptr : std::make_unique<qt_dialogs>(this)),
      guard_(ui ? *ui : *own_ui_),
      database_files_(database_files ? std::move(*database_files)
                                     : zeziver::default_database_files())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zeziver"));
    setFont(small_font());
    set_colours(this, colours::black, colours::black);
    setWindowOpacity(235 / 255.0);
    resize(575, 310);
    // Centred on the desktop when first shown; window managers may place it otherwise.
    if (const QScreen* desktop = QGuiApplication::primaryScreen())
        move(desktop->availableGeometry().center() - rect().center());

    frame_ = new window_frame(this, guard_);
    tool_bar_ = new tool_bar(this);
    summary_ = new summary_panel(this);
    browser_ = new folder_browser(this, guard_, state);
    split_ = new split_panel(this, state, guard_, *this);
    splice_ = new splice_panel(this, state, guard_, *this);
    multi_ = new multi_panel(this, state, guard_, *this);
    about_ = new about_panel(this, guard_, *this);
    tiles_ = new tiles_panel(this, state, guard_, *this);
    databases_ = new database_loader(this);
    tool_panels_ = {split_, splice_, about_, multi_, tiles_};
    for (group_box* panel : tool_panels_)
        panel->installEventFilter(this);
    connect_panels();

    guard_.run([&] {
        // A relative path is taken from the folder the program was started in.
        FormCreate(start_path.empty() ? start_path : zeziver::absolute_path(start_path));
    });
}

TForm1::~TForm1() = default;

void TForm1::connect_panels()
{
    guard_.connect(tool_bar_, &tool_bar::back_clicked, this, &TForm1::SpeedButton2Click);
    guard_.connect(tool_bar_, &tool_bar::root_clicked, this, &TForm1::SpeedButton7Click);
    guard_.connect(tool_bar_, &tool_bar::split_clicked, split_, &split_panel::open);
    guard_.connect(tool_bar_, &tool_bar::splice_clicked, splice_, &splice_panel::open);
    guard_.connect(tool_bar_, &tool_bar::multi_clicked, multi_, &multi_panel::open);
    guard_.connect(tool_bar_, &tool_bar::delete_clicked, this, &TForm1::DelButtonClick);
    guard_.connect(tool_bar_, &tool_bar::about_clicked, about_, &about_panel::open);
    guard_.connect(tool_bar_, &tool_bar::minimise_clicked, frame_, &window_frame::minimise);
    guard_.connect(tool_bar_, &tool_bar::close_clicked, frame_, &window_frame::close);

    guard_.connect(browser_, &folder_browser::entry_pressed, this, &TForm1::ListBox1MouseDown);
    guard_.connect(browser_, &folder_browser::entry_opened, this, &TForm1::ListBox1DblClick);
    guard_.connect(browser_, &folder_browser::drive_chosen, this, &TForm1::DiskBoxChange);
    connect(browser_, &folder_browser::key_released, this,
            [this](list_key_intent intent) { guard_.run([&] { ListBox1KeyUp(intent); }); });
    guard_.connect(browser_, &folder_browser::reload_requested, this, &TForm1::reload_folder);
    guard_.connect(browser_, &folder_browser::undo_requested, this, &TForm1::undo_delete);
    connect(browser_, &folder_browser::listing_followed, this,
            [this](bool selection_moved) { guard_.run([&] { follow_listing(selection_moved); }); });
    connect(browser_, &folder_browser::files_dropped, this,
            [this](const std::vector<std::string>& paths) {
                guard_.run([&] { show_dropped(paths); });
            });
    auto* escape_key = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    guard_.connect(escape_key, &QShortcut::activated, this, &TForm1::close_open_panel);

    guard_.connect(summary_, &summary_panel::clear_clicked, this, &TForm1::SpeedButton5Click);
    connect(summary_, &summary_panel::advanced_clicked, this,
            [this] { guard_.run([this] { advanced().open(); }); });
    guard_.connect(summary_, &summary_panel::tiles_clicked, tiles_, &tiles_panel::open);
    connect(summary_, &summary_panel::filter_toggled, this, &TForm1::CheckBox1Click);

    connect(about_, &about_panel::ticked, summary_, &summary_panel::advance_wave);
}

void TForm1::FormCreate(const std::string& start_path)
{
    // The program's folder, or the user's home when it cannot be listed, or the root: the
    // window starts complete wherever it was put.
    std::vector<std::string> starts{zeziver::program_folder()};
    if (const char* home = std::getenv("HOME"); home && *home)
        starts.emplace_back(home);
    starts.emplace_back("/");
    browser_->start_in(starts);
    FormResize();
    browser_->select_entry(0);
    update_tool_buttons();
    FormResize();
    add_caption_label(split_, colours::lime);
    add_caption_label(splice_, colours::splice_blue);
    add_caption_label(about_, colours::red);
    add_caption_label(multi_, colours::orange);
    name_controls_by_their_labels(this);
    if (!start_path.empty())
        open_start_path(start_path);
}

// The Advanced panel is the largest: it is built when it is first opened, not at start.
advanced_panel& TForm1::advanced()
{
    if (!advanced_) {
        advanced_ = new advanced_panel(this, state, guard_, *this);
        add_caption_label(advanced_, colours::red);
        advanced_->installEventFilter(this);
        tool_panels_.push_back(advanced_);
        centre_over_list(advanced_);
    }
    return *advanced_;
}

void TForm1::start_after_first_paint()
{
    browser_->fill_drives();
    FormResize();
    databases_->start(std::move(database_files_), [this](zeziver::loaded_databases& loaded) {
        guard_.run([&] { databases_loaded(loaded); });
    });
}

void TForm1::databases_loaded(zeziver::loaded_databases& loaded)
{
    state.cartridge_databases =
        std::make_shared<const zeziver::cartridge_database>(std::move(loaded.database));
    // A ROM chosen while the databases were read gets its line now.
    if (!state.rom_file.empty()) {
        if (const summary_database_lines lines = database_lines(); !lines.text.empty())
            summary_->show_rom(state.nes_info, lines);
    }
    if (!loaded.skipped.empty()) {
        QStringList lines;
        for (const zeziver::refusal& skipped : loaded.skipped)
            lines << error_message_text(skipped);
        guard_.ui().show_error(lines.join(u'\n'));
    }
}

summary_database_lines TForm1::database_lines() const
{
    if (!state.cartridge_databases || state.cartridge_databases->empty())
        return {};
    const auto match =
        zeziver::find_rom_match(*state.cartridge_databases, state.rom_file, state.nes_info);
    if (!match)
        return {zeziver::not_in_databases_text, 0};
    // The count of differences and a line for each.
    const int differences = static_cast<int>(match->differences.size());
    return {zeziver::database_summary_text(*match), differences == 0 ? 0 : 1 + differences};
}

void TForm1::open_start_path(const std::string& path)
{
    try {
        const bool folder = zeziver::is_folder(path);
        if (!folder && !zeziver::is_file(path))
            throw zeziver::io_error(zeziver::file_not_found);
        if (folder) {
            browser_->enter_folder(path);
            browser_->show_current_path();
            browser_->select_entry(0);
        } else {
            // A file the filter hides is shown all the same: the user asked for it.
            if (!zeziver::has_nes_extension(zeziver::name_of(path)) && browser_->nes_only()) {
                browser_->set_nes_only(false);
                summary_->set_nes_only(false);
            }
            browser_->show_in_folder(path);
        }
        update_tool_buttons();
        if (!folder)
            show_header_summary();
    } catch (const std::exception& error) {
        // Said once the window shows, so that the message stands over it.
        const QString message = error_message_text(
            zeziver::refusal("", path, ": " + zeziver::shown_message(error.what()),
                             zeziver::refusal::named_by::path));
        QTimer::singleShot(0, this, [this, message] { guard_.ui().show_error(message); });
    }
}

void TForm1::FormResize()
{
    using namespace window_layout;
    const int w = width();
    const int h = height();
    const int top = title_height + toolbar_height;
    frame_->lay_out();
    tool_bar_->setGeometry(0, title_height, w, toolbar_height);
    tool_bar_->lay_out();
    summary_->setGeometry(w - info_width, top, info_width, std::max(0, h - top - status_height));
    summary_->lay_out();
    browser_->lay_out(top, std::max(0, w - info_width));
    for (group_box* panel : tool_panels_)
        centre_over_list(panel);
}

void TForm1::centre_over_list(QWidget* panel)
{
    const QRect list = browser_->list_geometry();
    panel->move((list.width() - panel->width()) / 2,
                (list.height() - panel->height()) / 2 + list.y());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guard_.run([this] { FormResize(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == open_panel_)
        place_panel(open_panel_);
    // The window paints itself while its first exposure is handled; what is queued here runs
    // once that paint has reached the screen.
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed() && !std::exchange(started_after_first_paint_, true)) {
        windowHandle()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { guard_.run([this] { start_after_first_paint(); }); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!started_after_first_paint_)
        windowHandle()->installEventFilter(this);
    guard_.run([this] { FormShow(); });
}

void TForm1::FormShow()
{
    browser_->focus_list();
}

void TForm1::CheckBox1Click(bool nes_only)
{
    // A folder that cannot be listed keeps the list, and the tick goes back to match it.
    if (!guard_.run([&] { browser_->set_nes_only(nes_only); }))
        summary_->set_nes_only(browser_->nes_only());
}

void TForm1::place_panel(QWidget* panel)
{
    // A panel larger than the list (the Advanced panel of a NES 2.0 header) grows the window
    // until the list holds it, and the window cannot be made smaller while the panel shows.
    const QSize around = size() - browser_->list_geometry().size();
    const QSize least = QSize(zeziver::minimum_window_width, zeziver::minimum_window_height)
                            .expandedTo(panel->size() + around);
    setMinimumSize(least);
    if (width() < least.width() || height() < least.height()) {
        resize(size().expandedTo(least));
        FormResize();
    }
    centre_over_list(panel);
}

void TForm1::open_panel(QWidget* panel)
{
    place_panel(panel);
    // A tool's word in the status bar is over once the next tool opens.
    browser_->show_current_path();
    open_panel_ = panel;
    browser_->set_enabled(false);
    update_tool_buttons();
    tool_bar_->set_openers_enabled(false);
    // Advanced stays usable under its own panel: pressing it again refills the panel,
    // discarding edits.
    summary_->set_advanced_enabled(panel == advanced_);
    summary_->set_tiles_enabled(false);
    panel->show();
    panel->raise();
    if (auto* box = qobject_cast<group_box*>(panel))
        box->focus_first_control();
    else
        panel->setFocus();
}

void TForm1::close_panel(QWidget* panel)
{
    panel->hide();
    setMinimumSize(zeziver::minimum_window_width, zeziver::minimum_window_height);
    open_panel_ = nullptr;
    browser_->set_enabled(true);
    tool_bar_->set_openers_enabled(true);
    summary_->set_advanced_enabled(true);
    summary_->set_tiles_enabled(true);
    browser_->focus_list();
    // The summary, the current ROM and Split follow the list's selection again, whatever the
    // panel read meanwhile.
    show_header_summary();
}

void TForm1::folder_changed()
{
    browser_->refresh();
}

void TForm1::folder_chosen(const std::string& folder)
{
    browser_->show_folder(folder);
}

void TForm1::folder_changed_selecting(const std::string& path)
{
    browser_->show_folder(zeziver::folder_of(path));
    browser_->select_entry(browser_->find_ignoring_case(zeziver::name_of(path)));
    show_header_summary();
}

void TForm1::rom_chosen()
{
    show_header_summary();
}

void TForm1::ListBox1MouseDown()
{
    show_header_summary();
}

void TForm1::rom_released()
{
    state.rom_file.clear();
}

void TForm1::files_written(const std::vector<std::string>& paths)
{
    browser_->tell_written(paths);
}

void TForm1::SpeedButton5Click()
{
    const std::string path = state.rom_file;
    zeziver::clear_header(path);
    // Under an open panel the list stays disabled, so the selection cannot move away from
    // the file the panel shows.
    if (!open_panel_)
        browser_->focus_list();
    show_header_summary();
    // The open panel shows the cleaned header rather than the one that is gone from disk.
    if (advanced_ && advanced_->shows_file(path))
        advanced_->reload();
}

void TForm1::update_tool_buttons()
{
    const bool browsing = !open_panel_;
    tool_bar_->set_delete_enabled(browsing && browser_->selection_deletable());
    tool_bar_->set_split_enabled(browsing && !state.rom_file.empty());
}

void TForm1::ListBox1KeyUp(list_key_intent intent)
{
    switch (intent) {
    case list_key_intent::open:
        // The summary stays with the entry Enter opened.
        ListBox1DblClick();
        return;
    case list_key_intent::back:
        SpeedButton2Click();
        break;
    case list_key_intent::root:
        SpeedButton7Click();
        break;
    case list_key_intent::delete_file:
        tool_bar_->press_delete();
        break;
    case list_key_intent::look:
        break;
    }
    show_header_summary();
}

void TForm1::reload_folder()
{
    browser_->reload();
    show_header_summary();
}

void TForm1::show_dropped(const std::vector<std::string>& paths)
{
    state.rom_file.clear();
    browser_->show_in_folder(paths.front());
    browser_->focus_list();
    show_header_summary();
}

void TForm1::close_open_panel()
{
    for (group_box* panel : tool_panels_)
        if (panel == open_panel_)
            panel->press_close_button();
}

void TForm1::show_header_summary()
{
    if (browser_->selected_index() <= 0 && browser_->entry_count() > 0)
        browser_->select_entry(0);
    update_tool_buttons();

    const std::string path = browser_->selected_path();
    if (path.empty() || !zeziver::has_nes_extension(path)) {
        summary_->show_no_rom();
        state.rom_file.clear();
    } else {
        // The path is the current ROM even when its header cannot be read, and no header of
        // another file stays beside it.
        state.rom_file = path;
        state.nes_info = {};
        state.nes_info = zeziver::read_ines_header(path);
        summary_->show_rom(state.nes_info, database_lines());
    }
    update_tool_buttons();
}

void TForm1::ListBox1DblClick()
{
    state.rom_file.clear();
    // Split goes off with rom_file at once, also where the folder cannot be entered.
    update_tool_buttons();
    if (browser_->open_selected())
        update_tool_buttons();
}

void TForm1::SpeedButton2Click()
{
    if (browser_->entry_count() == 0 || browser_->entry(0) != "..")
        return;
    browser_->select_entry(0);
    summary_->show_no_rom_text();
    ListBox1DblClick();
}

void TForm1::SpeedButton7Click()
{
    browser_->go_to_root();
    update_tool_buttons();
}

void TForm1::DiskBoxChange()
{
    browser_->go_to_chosen_drive();
    update_tool_buttons();
    tool_bar_->set_splice_enabled(true);
    show_header_summary();
}

void TForm1::DelButtonClick()
{
    // The summary, the current ROM and the buttons follow the new selection, never the file
    // that is gone.
    browser_->delete_selected();
    show_header_summary();
}

void TForm1::undo_delete()
{
    browser_->undo_delete();
    show_header_summary();
}

void TForm1::follow_listing(bool selection_moved)
{
    // Under an open panel the summary waits: closing the panel shows the selection's.
    if (selection_moved && !open_panel_)
        show_header_summary();
    else
        update_tool_buttons();
}
