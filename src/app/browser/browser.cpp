// The folder browser: listing, navigation between folders and volumes, deletion.
#include "app/browser/browser.h"

#include "app/browser/drives.h"
#include "app/browser/file_deletion.h"
#include "app/browser/file_drops.h"
#include "app/browser/file_list_view.h"
#include "app/browser/file_row_delegate.h"
#include "app/browser/folder_list_model.h"
#include "app/browser/folder_watch.h"
#include "app/browser/status_bar.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/control_look.h"
#include "app/widgets/panel_controls.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/window_layout.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "platform/trash_restore.h"

#include <QComboBox>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace {

const std::string parent_entry = "..";

// The drive selector's distance from the window's right edge.
constexpr int drive_selector_right = 156;

} // namespace

folder_browser::folder_browser(QWidget* window, const error_guard& guard, app_state& shared)
    : QObject(window), guard_(guard), shared_(shared)
{
    status_ = new status_bar(window);
    drive_selector = make_combo_box(status_->panel(), "DiskBox", QRect(0, 2, 137, 19));
    drive_selector->setAccessibleName(QStringLiteral("Volume"));

    file_list = new file_list_view(window);
    file_list->setObjectName(QStringLiteral("ListBox1"));
    file_list->setAccessibleName(QStringLiteral("Files"));
    file_list->setFont(small_font());
    set_colours(file_list, colours::grey, colours::black);
    entries_ = new folder_list_model(shared_.listed_folder, this);
    file_list->setModel(entries_);
    file_list->setItemDelegate(new file_row_delegate(file_list));

    watch_ = new folder_watch(this, [this] { return file_list->user_busy(); });
    connect(watch_, &folder_watch::changed, this,
            [this] { guard_.run([this] { follow_folder(); }); });

    connect(drive_selector, &QComboBox::activated, this, &folder_browser::drive_chosen);
    connect(file_list, &file_list_view::mouse_pressed, this, [this] {
        status_->end_passing_word();
        if (selected_index() >= 0)
            emit entry_pressed();
    });
    connect(file_list, &file_list_view::double_clicked, this, &folder_browser::entry_opened);
    // A key on a list without selection starts from entry 0.
    connect(file_list, &file_list_view::key_pressed, this, [this] {
        status_->end_passing_word();
        guard_.run([this] {
            if (selected_index() < 0)
                select_entry(0);
        });
    });
    connect(file_list, &file_list_view::key_released, this, &folder_browser::key_came_up);
    accept_file_drops(file_list->viewport(),
                      [this](const std::vector<std::string>& paths) { emit files_dropped(paths); });
    // F5 wherever the focus is, as long as the list can be used.
    auto* reload_key = new QShortcut(QKeySequence(Qt::Key_F5), window);
    connect(reload_key, &QShortcut::activated, this, [this] {
        if (file_list->isEnabled())
            emit reload_requested();
    });
    connect(status_, &status_bar::undo_clicked, this, &folder_browser::undo_requested);
    auto* undo_key = new QShortcut(QKeySequence::Undo, window);
    connect(undo_key, &QShortcut::activated, this, [this] {
        if (file_list->isEnabled() && status_->undo_offered())
            emit undo_requested();
    });
}

void folder_browser::key_came_up(int key, Qt::KeyboardModifiers modifiers)
{
    const auto held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    list_key_intent intent = list_key_intent::look;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        intent = list_key_intent::open;
    else if (key == Qt::Key_Backspace)
        intent = list_key_intent::back;
    // With Shift the backslash key reports its shifted character.
    else if ((key == Qt::Key_Backslash || key == Qt::Key_Bar) && held == Qt::ControlModifier)
        intent = list_key_intent::root;
    else if (key == Qt::Key_Delete && held == Qt::NoModifier)
        intent = list_key_intent::delete_file;
    emit key_released(intent);
}

void folder_browser::lay_out(int top, int list_width)
{
    QWidget* window = file_list->parentWidget();
    const int w = window->width();
    const int h = window->height();
    file_list->setGeometry(0, top, list_width, std::max(0, h - top - window_layout::status_height));
    drive_selector->move(w - drive_selector_right, drive_selector->y());
    status_->lay_out(w, h, drive_selector->x());
}

QRect folder_browser::list_geometry() const
{
    return file_list->geometry();
}

void folder_browser::fill_drives()
{
    fill_drive_selector(drive_selector, shared_.listed_folder);
    select_drive_of(drive_selector, shared_.listed_folder);
}

void folder_browser::list_current_folder()
{
    show_entries(zeziver::list_folder(shared_.listed_folder, nes_only_));
}

void folder_browser::show_entries(std::vector<std::string> names)
{
    entries_->set_entries(std::move(names));
    watch_->watch(shared_.listed_folder);
}

void folder_browser::follow_folder()
{
    std::vector<std::string> names;
    try {
        names = zeziver::list_folder(shared_.listed_folder, nes_only_);
    } catch (const zeziver::io_error&) {
        // A folder removed or locked behind the list stays listed; the next step there says
        // why.
        return;
    }
    if (names == entries_->entries())
        return;
    const int row = selected_index();
    const std::string kept = selected_entry();
    const int scrolled = file_list->verticalScrollBar()->value();
    entries_->set_entries(std::move(names));
    int new_row = kept.empty() ? -1 : entries_->find(kept);
    const bool moved = row >= 0 && new_row < 0;
    if (moved)
        new_row = std::min(row, entry_count() - 1);
    // Selected where it stands, without scrolling to it: the list stays where the user left it.
    if (new_row >= 0)
        file_list->selectionModel()->setCurrentIndex(entries_->index(new_row),
                                                     QItemSelectionModel::ClearAndSelect);
    file_list->verticalScrollBar()->setValue(scrolled);
    emit listing_followed(moved);
}

void folder_browser::start_in(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        try {
            enter_folder(folder);
            return;
        } catch (const zeziver::io_error&) {
            // The next place to start from.
        }
    }
}

void folder_browser::enter_folder(const std::string& folder)
{
    // Listing first: a folder that cannot be read leaves the browser where it was, instead
    // of showing one folder's entries while standing in another.
    std::vector<std::string> names = zeziver::list_folder(folder, nes_only_);
    shared_.listed_folder = zeziver::entered_folder(folder);
    show_entries(std::move(names));
}

void folder_browser::show_folder(const std::string& folder)
{
    enter_folder(folder);
    show_current_path();
    select_entry(0);
}

void folder_browser::show_current_path()
{
    // The folder the list shows, known without asking the disk: laying out a window whose
    // folder was removed meanwhile still works.
    status_->show_folder(shared_.listed_folder);
}

void folder_browser::refresh()
{
    list_current_folder();
    show_current_path();
    select_entry(0);
}

void folder_browser::set_nes_only(bool nes_only)
{
    std::vector<std::string> names = zeziver::list_folder(shared_.listed_folder, nes_only);
    nes_only_ = nes_only;
    show_entries(std::move(names));
    select_entry(0);
}

int folder_browser::entry_count() const
{
    return entries_->size();
}

const std::string& folder_browser::entry(int row) const
{
    return entries_->entry(row);
}

int folder_browser::find_ignoring_case(const std::string& name) const
{
    int row = 0;
    while (row < entry_count() && !zeziver::same_name_ignoring_case(entry(row), name))
        ++row;
    return row;
}

int folder_browser::selected_index() const
{
    const QModelIndex current = file_list->currentIndex();
    if (!current.isValid() || !file_list->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void folder_browser::select_entry(int row)
{
    if (row < 0 || row >= entry_count()) {
        file_list->selectionModel()->clear();
        return;
    }
    const QModelIndex index = entries_->index(row);
    file_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    file_list->scrollTo(index);
}

std::string folder_browser::selected_entry() const
{
    const int row = selected_index();
    return row < 0 ? std::string() : entry(row);
}

std::string folder_browser::selected_path() const
{
    const int row = selected_index();
    return row < 0 ? std::string() : entries_->path_of(row);
}

bool folder_browser::selection_deletable() const
{
    const int row = selected_index();
    return row >= 0 && entry(row) != parent_entry && zeziver::is_file(entries_->path_of(row));
}

bool folder_browser::open_selected()
{
    const int row = selected_index();
    if (row < 0)
        return false;
    const std::string name = entry(row);
    std::string folder_left;
    if (name == parent_entry) {
        // Known without asking the disk: a folder removed behind the list can still be left
        // through "..".
        const std::string folder = shared_.listed_folder;
        folder_left = zeziver::name_of(folder);
        enter_folder(zeziver::folder_of(folder));
    } else {
        const std::string path = entries_->path_of(row);
        if (!zeziver::is_folder(path))
            return false;
        enter_folder(path);
    }
    show_current_path();
    // The folder just left is selected; a hidden one is not listed, so entry 0 then.
    const int left_row = folder_left.empty() ? -1 : entries_->find(folder_left);
    select_entry(left_row >= 0 ? left_row : 0);
    return true;
}

void folder_browser::go_to_root()
{
    enter_folder(volume_root_of(shared_.listed_folder));
    show_current_path();
    select_entry(0);
}

void folder_browser::go_to_chosen_drive()
{
    file_list->setFocus();
    const int index = drive_selector->currentIndex();
    bool entered = false;
    if (index >= 0) {
        try {
            enter_folder(drive_root(drive_selector, index));
            entered = true;
        } catch (const zeziver::io_error&) {
            // A volume that is not ready leaves the browser where it was, without a message.
        }
    }
    if (!entered)
        list_current_folder();
    show_current_path();
    select_entry(0);
}

void folder_browser::delete_selected()
{
    const int row = selected_index();
    // A folder is never removed; a file goes to the trash, or for good once the user agrees.
    const std::string name = row < 0 ? std::string() : entry(row);
    const file_removal removal =
        row < 0 ? file_removal{} : remove_file(entries_->path_of(row), guard_.ui());
    list_current_folder();
    // The entry after the one that went takes its place; an entry that stayed keeps it.
    const int kept = name.empty() ? -1 : entries_->find(name);
    select_entry(kept >= 0 ? kept : std::min(std::max(row, 0), entry_count() - 1));
    switch (removal.result) {
    case file_removal::outcome::trashed:
        trashed_file_ = removal.trashed_file;
        status_->tell_trashed(name);
        break;
    case file_removal::outcome::deleted_for_good:
        status_->tell_deleted(name);
        break;
    case file_removal::outcome::kept:
        break;
    }
}

void folder_browser::undo_delete()
{
    if (!status_->undo_offered())
        return;
    // Refused (the name taken meanwhile): the word and its Undo stay, so that the user can
    // make room and try again.
    const std::string restored = zeziver::restore_from_trash(trashed_file_);
    show_current_path();
    list_current_folder();
    const int row = entries_->find(zeziver::name_of(restored));
    select_entry(row >= 0 ? row : 0);
}

void folder_browser::reload()
{
    const std::string kept = selected_entry();
    list_current_folder();
    show_current_path();
    const int row = kept.empty() ? -1 : entries_->find(kept);
    select_entry(row >= 0 ? row : 0);
}

void folder_browser::show_in_folder(const std::string& path)
{
    enter_folder(zeziver::folder_of(path));
    show_current_path();
    // An entry the filter leaves out, or a hidden folder, is not listed: entry 0 then.
    const int row = entries_->find(zeziver::name_of(path));
    select_entry(row >= 0 ? row : 0);
}

void folder_browser::tell_written(const std::vector<std::string>& paths)
{
    status_->tell_written(paths);
}

void folder_browser::set_enabled(bool enabled)
{
    file_list->setEnabled(enabled);
    drive_selector->setEnabled(enabled);
}

void folder_browser::focus_list()
{
    file_list->setFocus();
}
