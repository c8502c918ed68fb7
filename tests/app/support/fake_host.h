// A panel_host double for panels built alone: records what the panel asked of the window.
#pragma once

#include "app/window/panel_host.h"

#include <QWidget>

#include <string>
#include <vector>

class fake_host : public panel_host {
  public:
    // Every call, in order: "open", "close", "folder", "folder chosen FOLDER",
    // "folder selecting PATH", "rom", "released", "written PATH PATH".
    std::vector<std::string> calls;

    void open_panel(QWidget* panel) override
    {
        calls.push_back("open");
        panel->show();
    }
    void close_panel(QWidget* panel) override
    {
        calls.push_back("close");
        panel->hide();
    }
    void folder_changed() override { calls.push_back("folder"); }
    void folder_chosen(const std::string& folder) override
    {
        calls.push_back("folder chosen " + folder);
    }
    void folder_changed_selecting(const std::string& path) override
    {
        calls.push_back("folder selecting " + path);
    }
    void rom_chosen() override { calls.push_back("rom"); }
    void rom_released() override { calls.push_back("released"); }
    void files_written(const std::vector<std::string>& paths) override
    {
        std::string call = "written";
        for (const std::string& path : paths)
            call += " " + path;
        calls.push_back(call);
    }
};

#include "app/support/fake_dialogs.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// What a panel built alone needs: a plain window, the shared state, the dialogs double with
// the guard on it, the host double, and a temporary folder made the listed one.
struct lone_panel_setup {
    QTemporaryDir temporary;
    // The folder as the system names it (raw bytes).
    std::string folder =
        QFile::encodeName(QFileInfo(temporary.path()).canonicalFilePath()).toStdString();
    QWidget window;
    app_state state;
    fake_dialogs ui;
    error_guard guard{ui};
    fake_host host;

    lone_panel_setup();
};
