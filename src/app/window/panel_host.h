// What a tool panel tells the window around it: the one rule for an open panel, and what the
// tool did (changed the folder, wrote a header or files, finished with the current ROM). The
// window alone decides what it shows and which ROM is its current one.
#pragma once

#include <string>
#include <vector>

class QWidget;

class panel_host {
  public:
    virtual ~panel_host() = default;
    // Opening a panel: centred over the list, everything that would act beside it disabled.
    virtual void open_panel(QWidget* panel) = 0;
    // Closing it: hidden, the window's controls back, the list focused.
    virtual void close_panel(QWidget* panel) = 0;
    // The listed folder was written to: the browser shows it again, entry 0 selected.
    virtual void folder_changed() = 0;
    // The user chose a folder for a tool's output: the browser lists it, entry 0 selected.
    virtual void folder_chosen(const std::string& folder) = 0;
    // A tool wrote the file path: the browser lists its folder with its entry (in any case)
    // selected and its summary shown.
    virtual void folder_changed_selecting(const std::string& path) = 0;
    // The summary of the selected entry is read and shown again ("rom chosen").
    virtual void rom_chosen() = 0;
    // A tool is done with the current ROM (split or spliced it, or generated a header of no file):
    // the window has no current ROM until one is selected again.
    virtual void rom_released() = 0;
    // A tool wrote these files (raw paths, one folder): the user is told where.
    virtual void files_written(const std::vector<std::string>& paths) = 0;
};
