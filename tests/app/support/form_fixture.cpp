// The window fixture.
#include "app/support/form_fixture.h"

#include <QComboBox>

#include "app/browser/browser.h"
#include "app/browser/file_list_view.h"
#include "header/nes_class.h"
#include "platform/paths.h"
#include "support/rom_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

std::string ines_header(int prg_units, int chr_units, int flags6, int flags7, int ram_units,
                        int flags9, const std::string& tail)
{
    // The shared builder's header, with the flag bytes as the window tests' tables give them.
    namespace L = zeziver::layout;
    std::string header = zeziver::testing::make_header(
        {.prg_kb = prg_units * zeziver::prg_unit_kb, .chr_kb = chr_units * zeziver::chr_unit_kb});
    header[L::flags6_offset] = static_cast<char>(flags6);
    header[L::flags7_offset] = static_cast<char>(flags7);
    header[L::byte8_offset] = static_cast<char>(ram_units);
    header[L::byte9_offset] = static_cast<char>(flags9);
    header.replace(L::ines_unread_first, tail.size(), tail);
    header.resize(L::header_size, '\0');
    return header;
}

std::string ines_rom(int prg_units, int chr_units, int flags6, int flags7)
{
    return ines_header(prg_units, chr_units, flags6, flags7) +
           zeziver::testing::rom_body({.prg_kb = prg_units * zeziver::prg_unit_kb,
                                       .chr_kb = chr_units * zeziver::chr_unit_kb});
}

namespace {

void write_bytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file);
}

} // namespace

form_fixture::form_fixture(const std::vector<std::pair<std::string, std::string>>& data_files)
{
    // Deleted files go to a trash of the test's own, never the user's: with home and the
    // test folder on one volume the trash is the one under XDG_DATA_HOME.
    qputenv("HOME", trash_home_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", trash_home_.path().toLocal8Bit());
    // The window reads the databases written here, never the system's: a test sees only
    // the entries it wrote.
    std::vector<std::string> databases;
    for (const auto& [name, bytes] : data_files) {
        const std::filesystem::path path =
            std::filesystem::path(QFile::encodeName(trash_home_.path()).toStdString()) / name;
        std::filesystem::create_directories(path.parent_path());
        write_bytes(path.string(), bytes);
        if (path.extension() == ".xml")
            databases.push_back(path.string());
    }
    std::sort(databases.begin(), databases.end());
    // The folder as the system names it, so that it compares with the listed folder.
    folder_ = QFile::encodeName(QFileInfo(temporary_.path()).canonicalFilePath()).toStdString();
    form_ = std::make_unique<TForm1>(&ui_, nullptr, std::string(), std::move(databases));
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get()))
        throw std::runtime_error("the window was not shown");
    // The drive list is filled once the window has first been painted.
    if (!QTest::qWaitFor([&] { return find_control<QComboBox>(*form_, "DiskBox")->count() > 0; }))
        throw std::runtime_error("the drive list was not filled");
    browse();
}

form_fixture::~form_fixture()
{
    form_.reset();
    // QTemporaryDir removes by name text, which misses names that are not UTF-8; permissions
    // a test took away would stop the removal too.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
    // The trash holds names that are not UTF-8 too.
    std::filesystem::remove_all(QFile::encodeName(trash_home_.path()).toStdString(), ignored);
}

std::string form_fixture::trash_files() const
{
    return QFile::encodeName(trash_home_.path()).toStdString() + "/Trash/files";
}

std::string form_fixture::path(const std::string& name) const
{
    return zeziver::join_path(folder_, name);
}

std::string form_fixture::write(const std::string& name, const std::string& bytes) const
{
    const std::string file = path(name);
    write_bytes(file, bytes);
    return file;
}

std::string form_fixture::make_folder(const std::string& name) const
{
    const std::string folder = path(name);
    if (!QDir().mkpath(QFile::decodeName(folder.c_str())))
        throw std::runtime_error("cannot make " + folder);
    return folder;
}

void form_fixture::browse(const std::string& folder)
{
    form_->browser().show_folder(folder);
    form_->update_tool_buttons();
}

int form_fixture::row_of(const std::string& name)
{
    for (int row = 0; row < form_->browser().entry_count(); ++row)
        if (form_->browser().entry(row) == name)
            return row;
    return -1;
}

namespace {

QPoint centre_of_row(TForm1& form, int row)
{
    const QModelIndex index =
        find_control<file_list_view>(form, "ListBox1")->model()->index(row, 0);
    find_control<file_list_view>(form, "ListBox1")->scrollTo(index);
    return find_control<file_list_view>(form, "ListBox1")->visualRect(index).center();
}

} // namespace

void form_fixture::click_entry(const std::string& name, Qt::MouseButton button)
{
    const int row = row_of(name);
    if (row < 0)
        throw std::runtime_error("not listed: " + name);
    QTest::mouseClick(find_control<file_list_view>(*form_, "ListBox1")->viewport(), button,
                      Qt::NoModifier, centre_of_row(*form_, row));
}

void form_fixture::double_click_entry(const std::string& name)
{
    const int row = row_of(name);
    if (row < 0)
        throw std::runtime_error("not listed: " + name);
    // As the system reports it: a press and release, then the second press as a double
    // click, then its release.
    QWidget* viewport = find_control<file_list_view>(*form_, "ListBox1")->viewport();
    const QPoint at = centre_of_row(*form_, row);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
}

void form_fixture::press_key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(find_control<file_list_view>(*form_, "ListBox1"), key, modifiers);
}

std::vector<std::string> form_fixture::entries()
{
    std::vector<std::string> names;
    for (int row = 0; row < form_->browser().entry_count(); ++row)
        names.push_back(form_->browser().entry(row));
    return names;
}
