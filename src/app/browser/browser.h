// The folder browser: the file list, the current path under it and the drive selector.
#pragma once

#include <QObject>
#include <QRect>

#include <string>
#include <vector>

class QComboBox;
class QWidget;
struct app_state;
class error_guard;
class file_list_view;
class folder_list_model;
class folder_watch;
class status_bar;

// What a key that came up in the list asks for; every key also shows the selected entry.
enum class list_key_intent { look, open, back, root, delete_file };

class folder_browser : public QObject {
    Q_OBJECT

  public:
    // Puts the list on window and the status bar, with the path and the drive selector, under
    // it. The browser sets the listed folder of shared.
    folder_browser(QWidget* window, const error_guard& guard, app_state& shared);

    // The list between top and the status bar, list_width wide; the status bar at the bottom.
    void lay_out(int top, int list_width);
    // Where the list is, in the window.
    QRect list_geometry() const;
    // Fills the drive selector and selects the volume of the listed folder.
    void fill_drives();

    // Lists the first of folders that can be listed; with none of them the list stays empty.
    void start_in(const std::vector<std::string>& folders);
    // Lists a folder and makes it the listed folder, or changes nothing when either fails.
    void enter_folder(const std::string& folder);
    // Shows another folder: the path, its entries, entry 0 selected.
    void show_folder(const std::string& folder);
    // Refills the list from the listed folder under the filter; selecting is the caller's.
    void list_current_folder();
    // Shows the listed folder again: the path, the list refilled, entry 0 selected.
    void refresh();
    // The path label shows the listed folder, shortened to the space left of the selector.
    void show_current_path();
    // Whether the list shows only ROM images; a folder that cannot be listed keeps both the
    // list and the filter.
    void set_nes_only(bool nes_only);
    bool nes_only() const { return nes_only_; }

    // The list's selected row, -1 when none.
    int selected_index() const;
    // Selects a row; -1 or a row past the end selects nothing.
    void select_entry(int row);
    // Raw name of the selected entry; empty when none is selected.
    std::string selected_entry() const;
    // Path of the selected entry (the listed folder joined with its name); empty when none.
    std::string selected_path() const;
    int entry_count() const;
    // Raw name of entry row.
    const std::string& entry(int row) const;
    // Row of the first entry named name in any case, or entry_count() when there is none.
    int find_ignoring_case(const std::string& name) const;
    // The Delete button's rule: a selected entry that is a file (never "..").
    bool selection_deletable() const;

    // Enters the selected folder (".." the parent, the folder left then selected); returns
    // whether the list changed.
    bool open_selected();
    // The volume root of the listed folder, entry 0 selected.
    void go_to_root();
    // The volume picked in the drive selector; one that is not ready keeps the folder.
    void go_to_chosen_drive();
    // Removes the selected file (asking first where no trash can take it) and says so in the
    // status bar, with Undo for a file in the trash; the list is read again with the entry
    // after it selected.
    void delete_selected();
    // Puts the file the status bar offers to undo back from the trash, selected; a name taken
    // meanwhile is refused and the file stays in the trash.
    void undo_delete();
    // Reads the listed folder again, the selected entry kept where it is still listed.
    void reload();
    // Lists the folder that holds path, with the entry of path selected.
    void show_in_folder(const std::string& path);
    // Says in the status bar what a tool wrote, until the next action or a few seconds on.
    void tell_written(const std::vector<std::string>& paths);

    // The list and the drive selector, which an open tool panel disables.
    void set_enabled(bool enabled);
    void focus_list();

  signals:
    // A mouse button went down on the list, or a press was dragged to another row, while an
    // entry is selected.
    void entry_pressed();
    // A left double click on the list.
    void entry_opened();
    // A key came up on the list: Enter opens, Backspace goes back, Ctrl+\ to the root,
    // Delete deletes, any other key looks at the selected entry.
    void key_released(list_key_intent intent);
    // F5: the folder listed again.
    void reload_requested();
    // The Undo of a deletion: its button in the status bar, or Ctrl+Z.
    void undo_requested();
    // Entries came or went behind the program and the list follows; selection_moved when the
    // selected entry went with them (the entry after it is selected now).
    void listing_followed(bool selection_moved);
    // Files or a folder were dropped on the list (raw paths, in drop order).
    void files_dropped(const std::vector<std::string>& paths);
    // The user picked a volume.
    void drive_chosen();

  private:
    // What a key that came up in the list asks for.
    void key_came_up(int key, Qt::KeyboardModifiers modifiers);
    // The list shows names of the listed folder from now on, and the watch follows it there.
    void show_entries(std::vector<std::string> names);
    // The watched folder changed: listed again, the selection and the scroll position kept.
    void follow_folder();

    const error_guard& guard_;
    app_state& shared_;
    bool nes_only_ = true;
    status_bar* status_;
    QComboBox* drive_selector;
    file_list_view* file_list;
    folder_list_model* entries_;
    folder_watch* watch_;
    // Where the file deleted last lies in the trash, while the status bar offers its Undo.
    std::string trashed_file_;
};
