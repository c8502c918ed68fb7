// A real TForm1, shown offscreen, browsing a temporary folder that the test fills.
#pragma once

#include "app/browser/browser.h"
#include "app/panels/about/about_panel.h"
#include "app/support/fake_dialogs.h"
#include "app/window/form.h"
#include "app/window/window_frame.h"

#include <QTemporaryDir>

#include <QObject>

#include <memory>
#include <stdexcept>
#include <string>

// The 16 header bytes of an iNES ROM: signature, PRG and CHR units, flags 6 to 9, and
// bytes 10-15 (zero unless given).
std::string ines_header(int prg_units, int chr_units, int flags6 = 0, int flags7 = 0,
                        int ram_units = 0, int flags9 = 0, const std::string& tail = {});
// A ROM: header followed by its PRG and CHR data (filled with a pattern).
std::string ines_rom(int prg_units, int chr_units, int flags6 = 0, int flags7 = 0);

// The control of this object name under root (a window or a panel), found as tests and
// screenshots find it; throws when there is none, which fails the test. A panel the window
// builds on first opening has no controls before.
template <typename Control = QWidget> Control* find_control(QObject& root, const char* name)
{
    auto* found = root.findChild<Control*>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

// The window's one panel of this class.
template <typename Panel> Panel& panel_of(QObject& window)
{
    auto* found = window.findChild<Panel*>();
    if (!found)
        throw std::runtime_error("no such panel");
    return *found;
}

class form_fixture {
  public:
    // Builds the window, then moves its browser to a new empty temporary folder. data_files
    // (name under the user's data folder, bytes) are written first, for the window to find
    // at start, as it finds cartridge databases.
    explicit form_fixture(const std::vector<std::pair<std::string, std::string>>& data_files = {});
    ~form_fixture();
    form_fixture(const form_fixture&) = delete;
    form_fixture& operator=(const form_fixture&) = delete;

    TForm1& form() { return *form_; }
    fake_dialogs& ui() { return ui_; }
    // The temporary folder (raw bytes, no trailing "/").
    const std::string& folder() const { return folder_; }
    std::string path(const std::string& name) const;
    // Where the desktop trash keeps the files deleted during the test.
    std::string trash_files() const;
    // Writes a file into the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string make_folder(const std::string& name) const;
    // Shows the folder (or a subfolder path) in the browser, as a tool's refresh does,
    // and applies the button rule to entry 0.
    void browse(const std::string& folder);
    void browse() { browse(folder_); }

    // Row of a listed entry, -1 when it is not listed.
    int row_of(const std::string& name);
    // The user's actions on the list.
    void click_entry(const std::string& name, Qt::MouseButton button = Qt::LeftButton);
    void double_click_entry(const std::string& name);
    void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Every listed entry, in list order.
    std::vector<std::string> entries();

  private:
    QTemporaryDir trash_home_;
    QTemporaryDir temporary_;
    std::string folder_;
    fake_dialogs ui_;
    std::unique_ptr<TForm1> form_;
};
