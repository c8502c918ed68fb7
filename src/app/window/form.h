// TForm1: the program's one window. It composes the panels, holds the shared state, keeps the
// one rule for an open tool panel and the one error guard, and passes the panels' news on.
#pragma once

#include "app/browser/browser.h"
#include "app/dialogs/dialogs.h"
#include "app/panels/summary/summary_panel.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class about_panel;
class database_loader;
class advanced_panel;
class group_box;
class multi_panel;
class splice_panel;
class split_panel;
class summary_panel;
class tiles_panel;
class tool_bar;
class window_frame;

class TForm1 : public QWidget, private panel_host {
    Q_OBJECT

  public:
    // ui answers the message box and the file dialogs; nullptr means the real ones.
    // start_path, when given, is what the window opens on instead of its own folder: a
    // folder, or a file whose folder is listed with the file selected and summarised.
    // database_files are the cartridge databases read at start; none given, the default ones.
    explicit TForm1(dialogs* ui = nullptr, QWidget* parent = nullptr,
                    const std::string& start_path = {},
                    std::optional<std::vector<std::string>> database_files = std::nullopt);
    ~TForm1() override;

    app_state state;

    const error_guard& guard() const { return guard_; }
    folder_browser& browser() { return *browser_; }
    window_frame& frame() { return *frame_; }
    about_panel& about() { return *about_; }

    // Reads the selected entry's header and shows its summary ("rom chosen").
    void show_header_summary();

    // The one rule for Delete and Split, from the state: Delete for a selected file, Split for
    // a current ROM, neither while a tool panel is open.
    void update_tool_buttons();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // An open panel that changes its size (the Advanced panel between iNES and NES 2.0) gets
    // room and is centred again, whatever made it change. The first exposure of the window
    // starts what the first paint need not wait for.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Once, before the window shows: the first folder listed, the panels' captions, the
    // drives, the databases started.
    void FormCreate(const std::string& start_path);
    // The folder or file named at start; one that cannot be opened is named in a message
    // over the window, which stays where it started.
    void open_start_path(const std::string& path);
    // Every change of the window's size: the docked parts and the panels laid out again.
    void FormResize();
    void connect_panels();
    // What the first paint need not wait for: the drive list (the mounted volumes) and the
    // cartridge databases' load.
    void start_after_first_paint();
    advanced_panel& advanced();

    // panel_host: the one rule for an open tool panel and the browser after a tool.
    void open_panel(QWidget* panel) override;
    void close_panel(QWidget* panel) override;
    void folder_changed() override;
    void folder_chosen(const std::string& folder) override;
    void folder_changed_selecting(const std::string& path) override;
    void rom_chosen() override;
    void rom_released() override;
    void files_written(const std::vector<std::string>& paths) override;

    // Over the middle of the list.
    void centre_over_list(QWidget* panel);
    // The window at least as large as the panel needs for the list to hold it, and the
    // panel over the middle of the list.
    void place_panel(QWidget* panel);
    // A key came up on the list: what it asked for (open, back, root, delete), then the
    // summary of the selection.
    void ListBox1KeyUp(list_key_intent intent);
    // A mouse button went down on the list: the summary of the entry it selected.
    void ListBox1MouseDown();
    // F5: the folder listed again.
    void reload_folder();
    // Files dropped on the list: the first one shown in its folder.
    void show_dropped(const std::vector<std::string>& paths);
    // Escape: the open panel closes as its X closes it.
    void close_open_panel();

    // The list's double click and Enter: into the selected folder.
    void ListBox1DblClick();
    // The back button and Backspace: up to the parent folder, the folder left selected.
    void SpeedButton2Click();
    // The root button and Ctrl+\: to the root of the listed folder's volume.
    void SpeedButton7Click();
    // A volume picked in the drive selector: its root listed and summarised.
    void DiskBoxChange();
    // Delete: the selected file removed, the list and summary read again.
    void DelButtonClick();
    // Undo of the last deletion: the file back from the trash, selected and summarised.
    void undo_delete();
    // The list followed its folder: the summary follows a selection that moved.
    void follow_listing(bool selection_moved);
    // The information panel's Clear: the selected ROM's header cleaned.
    void SpeedButton5Click();
    // The filter ticked or unticked: the folder listed again under it.
    void CheckBox1Click(bool nes_only);
    // The window shows: the list takes the keyboard.
    void FormShow();
    // The databases have been read: kept for the summary, unreadable ones named.
    void databases_loaded(zeziver::loaded_databases& loaded);
    // The selected ROM's database lines for the summary; empty without databases.
    summary_database_lines database_lines() const;

    std::unique_ptr<dialogs> own_ui_;
    error_guard guard_;
    window_frame* frame_;
    tool_bar* tool_bar_;
    folder_browser* browser_;
    summary_panel* summary_;
    advanced_panel* advanced_ = nullptr; // made by advanced() when first opened
    split_panel* split_;
    splice_panel* splice_;
    multi_panel* multi_;
    about_panel* about_;
    tiles_panel* tiles_;
    database_loader* databases_;
    bool started_after_first_paint_ = false;
    std::vector<std::string> database_files_; // read once the window is made
    // The tool panels, centred over the list.
    std::vector<group_box*> tool_panels_;
    // The open tool panel; none while the browser is in charge.
    QWidget* open_panel_ = nullptr;
};
