// The folder browser: moving between folders and volumes, the filter, deletion, row colours
// and folders that vanish or cannot be read.
#include "app/browser/drives.h"
#include "app/browser/file_list_view.h"
#include "app/browser/file_row_delegate.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "support/unprivileged_user.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The list is taken by value, so the caller's order stays as it was.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Picks a selector entry with the keyboard, as a user does.
void choose_drive(QComboBox* selector, int index)
{
    // The selector is set to a neighbour of the wanted entry, and one arrow key makes the last
    // step. Setting the index from code does not count as a user's choice in Qt, while the key
    // press does. Index 0 is reached from entry 1 with Up, so the selector needs at least two
    // entries.
    selector->setFocus();
    if (index > 0) {
        selector->setCurrentIndex(index - 1);
        QTest::keyClick(selector, Qt::Key_Down);
    } else {
        selector->setCurrentIndex(1);
        QTest::keyClick(selector, Qt::Key_Up);
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the test of the same name, which then runs once per row,
// so the two names must change together. Each test builds its own fixture or panel setup, so none
// depends on what an earlier one left behind.
class browser_test : public QObject {
    Q_OBJECT

  private slots:
    void start_falls_back_to_the_next_folder_that_can_be_listed();
    void browser_alone_lists_filters_and_enters_folders();
    void the_working_folder_stays_where_the_program_started();
    void leaving_a_folder_selects_it_data();
    void leaving_a_folder_selects_it();
    void back_does_nothing_at_the_system_root();
    void root_button_goes_to_the_volume_root_and_shows_it();
    void filter_lists_roms_or_everything_data();
    void filter_lists_roms_or_everything();
    void delete_removes_the_selected_file_and_never_a_folder_data();
    void delete_removes_the_selected_file_and_never_a_folder();
    void rows_are_striped_and_coloured_by_kind();
    void folders_that_vanish_or_cannot_be_read_data();
    void folders_that_vanish_or_cannot_be_read();
    void drive_selector_data();
    void drive_selector();
    void a_fifo_named_like_a_rom_is_refused_without_waiting();
    void delete_leaves_nothing_in_the_browsed_folder_on_a_new_account();
    void delete_asks_before_deleting_for_good_where_no_trash_takes_the_file_data();
    void delete_asks_before_deleting_for_good_where_no_trash_takes_the_file();
};

void browser_test::leaving_a_folder_selects_it_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("selected");

    // Three ways of going up, crossed with two start folders, make six rows. The selected column
    // holds the entry expected in the parent afterwards.
    for (const char* action : {"double click ..", "back button", "Backspace"}) {
        QTest::addRow("%s from a folder", action)
            << action << QByteArray("NES") << QByteArray("NES");
        // A hidden folder is not listed in its parent, so entry 0 is selected.
        QTest::addRow("%s from a hidden folder", action)
            << action << QByteArray(".hidden") << QByteArray("..");
    }
}

void browser_test::leaving_a_folder_selects_it()
{
    // QFETCH finds a column by the variable's name, and the type must be the one given to
    // addColumn, or the test stops at run time.
    QFETCH(QString, action);
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, selected);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // Arcade and Zapper stand on either side of NES, so a selection that merely fell on the first
    // or last folder would not pass for the folder just left.
    for (const char* folder : {"Games/Arcade", "Games/NES", "Games/Zapper", "Games/.hidden"})
        fixture.make_folder(folder);
    fixture.write("Games/NES/a.nes", ines_rom(1, 1));
    fixture.browse(fixture.path("Games/" + start.toStdString()));

    // The action strings must match those of the data function. Any string other than the first
    // two falls through to the Backspace key.
    if (action == QStringLiteral("double click .."))
        fixture.double_click_entry("..");
    else if (action == QStringLiteral("back button"))
        QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton2"), Qt::LeftButton);
    else
        fixture.press_key(Qt::Key_Backspace);

    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(form.state.listed_folder, fixture.path("Games"));
    QCOMPARE(form.browser().selected_entry(), selected.toStdString());
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
    // Only the end of the path is compared, so the front of the label may be anything, shortened
    // or not.
    QVERIFY(find_control<QLabel>(form, "Label4")->text().endsWith(QStringLiteral("/Games")));
    // The entry now selected is a folder or "..", so there must be nothing to delete and no
    // current ROM.
    QVERIFY(!find_control<QToolButton>(form, "DelButton")->isEnabled());
    QVERIFY(form.state.rom_file.empty());
}

void browser_test::back_does_nothing_at_the_system_root()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.browse("/");
    // This listing is the reference for the check after both ways of going up have been tried: at
    // "/" they must change nothing and report nothing.
    const std::vector<std::string> listed = fixture.entries();
    QVERIFY(std::find(listed.begin(), listed.end(), "..") == listed.end());

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton2"), Qt::LeftButton);
    fixture.press_key(Qt::Key_Backspace);
    QCOMPARE(form.state.listed_folder, std::string("/"));
    QCOMPARE(fixture.entries(), listed);
    QVERIFY(fixture.ui().errors.isEmpty());
}

void browser_test::root_button_goes_to_the_volume_root_and_shows_it()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.make_folder("deep/er");
    fixture.browse(fixture.path("deep/er"));

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton7"), Qt::LeftButton);
    // The expected root is worked out from the fixture's folder, not written as "/", because the
    // temporary folder may lie on a volume of its own.
    const std::string root = volume_root_of(fixture.folder());
    QCOMPARE(form.state.listed_folder, root);
    QCOMPARE(form.browser().selected_index(), 0);
    QCOMPARE(find_control<QLabel>(form, "Label4")->text(), QFile::decodeName(root.c_str()));
    QVERIFY(fixture.ui().errors.isEmpty());
}

void browser_test::filter_lists_roms_or_everything_data()
{
    // The files must stand in byte order, because the test sorts the listing before comparing: "."
    // comes before "G", and "G" before "r". Folders are left out here, as the test checks them by
    // position.
    QTest::addColumn<bool>("only_roms");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("ticked") << true
                            << QStringList{QStringLiteral(".secret.nes"),
                                           QStringLiteral("GAME.NES")};
    QTest::newRow("unticked") << false
                              << QStringList{QStringLiteral(".secret.nes"),
                                             QStringLiteral("GAME.NES"),
                                             QStringLiteral("readme.txt")};
}

void browser_test::filter_lists_roms_or_everything()
{
    QFETCH(bool, only_roms);
    QFETCH(QStringList, files);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("GAME.NES", ines_rom(1, 1));
    fixture.write("readme.txt", "text");
    fixture.write(".secret.nes", ines_rom(1, 0));
    // A folder named like a ROM must be listed as a folder in both filter states. The hidden
    // folder .cache must not appear in either, although the hidden file .secret.nes does.
    fixture.make_folder("Roms.nes");
    fixture.make_folder(".cache");
    fixture.browse();
    // A ROM is selected first so that the summary and the Delete button have a state worth keeping
    // while the filter refills the list.
    fixture.click_entry("GAME.NES");
    const QString summary = find_control<QLabel>(form, "Label3")->text();
    const bool deletable = find_control<QToolButton>(form, "DelButton")->isEnabled();
    // The box starts ticked. One click gives the unticked case, and a second click brings the tick
    // back, so the ticked row also tests a list that was refilled rather than the first one.
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
    if (only_roms)
        QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
    QCOMPARE(find_control<QCheckBox>(form, "CheckBox1")->isChecked(), only_roms);

    const std::vector<std::string> listed = fixture.entries();
    // The 2 stands for ".." and "Roms.nes", which come before the files: 4 entries when ticked, 5
    // when unticked.
    QCOMPARE(listed.size(), static_cast<std::size_t>(2 + files.size()));
    QCOMPARE(listed[0], std::string(".."));
    QCOMPARE(listed[1], std::string("Roms.nes"));
    std::vector<std::string> expected;
    for (const QString& file : files)
        expected.push_back(file.toStdString());
    QCOMPARE(sorted({listed.begin() + 2, listed.end()}), expected);
    // The selection moves to entry 0, yet the summary and the Delete button still describe the ROM
    // clicked before the filter changed.
    QCOMPARE(form.browser().selected_index(), 0);
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), summary);
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), deletable);
}

void browser_test::delete_removes_the_selected_file_and_never_a_folder_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("twist");
    // A row with goes set expects the name to leave both the folder and the list; trashed expects
    // a file of that name in the trash. The twist is what happens between selecting the file and
    // pressing Delete.
    QTest::addColumn<bool>("goes");
    QTest::addColumn<bool>("trashed");
    // The entry selected after Delete, and the message its summary gives.
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<QString>("error");

    QTest::newRow("ROM file, the next entry selected")
        << QByteArray("game.nes") << QString() << true << true << QByteArray("other.nes")
        << QString();
    QTest::newRow("last entry, not UTF-8, trashed by its bytes: the new last selected")
        << QByteArray("\xff\xfe.nes") << QString() << true << true << QByteArray("other.nes")
        << QString();
    QTest::newRow("file that became a folder stays selected")
        << QByteArray("game.nes") << QStringLiteral("folder") << false << false
        << QByteArray("game.nes") << QStringLiteral("File access denied.");
    QTest::newRow("parent entry selected by the filter")
        << QByteArray("game.nes") << QStringLiteral("filter") << false << false << QByteArray("..")
        << QString();
}

void browser_test::delete_removes_the_selected_file_and_never_a_folder()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, twist);
    QFETCH(bool, goes);
    QFETCH(bool, trashed);
    QFETCH(QByteArray, selected);
    QFETCH(QString, error);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // The name is handled as bytes from here on, because a trip through QString could change one
    // that is not valid UTF-8, such as "\xff\xfe.nes".
    const std::string raw = name.toStdString();
    const std::string file = fixture.write(raw, ines_rom(1, 1));
    fixture.write("other.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry(raw);
    QVERIFY(find_control<QToolButton>(form, "DelButton")->isEnabled());
    if (twist == QStringLiteral("folder")) {
        // The swap happens on disk without a refresh, so the list still shows the entry as the
        // file that was clicked, and the deletion itself has to notice the folder.
        std::filesystem::remove(file);
        fixture.make_folder(raw);
    } else if (twist == QStringLiteral("filter")) {
        // The filter refills the list and selects ".." but leaves Delete as it was.
        QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
        QCOMPARE(form.browser().selected_entry(), std::string(".."));
        QVERIFY(find_control<QToolButton>(form, "DelButton")->isEnabled());
    }

    QTest::mouseClick(find_control<QToolButton>(form, "DelButton"), Qt::LeftButton);
    QCOMPARE(fixture.ui().errors, error.isEmpty() ? QStringList() : QStringList{error});
    // In the folder case this finds the new folder of the same name, which shows that Delete left
    // it in place.
    QCOMPARE(std::filesystem::exists(file), !goes);
    QCOMPARE(zeziver::is_file(zeziver::join_path(fixture.trash_files(), raw)), trashed);
    const std::vector<std::string> listed = fixture.entries();
    QCOMPARE(std::find(listed.begin(), listed.end(), raw) != listed.end(), !goes);
    QVERIFY(zeziver::is_file(fixture.path("other.nes")));
    QCOMPARE(form.browser().selected_entry(), selected.toStdString());
    // The summary, the current ROM, Delete and Split follow the new selection.
    const bool rom = selected == "other.nes";
    // Delete is enabled only where other.nes became the selection. After the refused deletion
    // game.nes is still selected, but the button must be off.
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), rom);
    // After a failed deletion the Split button, the current ROM and the summary are not compared.
    if (!error.isEmpty())
        return;
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->isEnabled(), rom);
    if (rom)
        QCOMPARE(form.state.rom_file, fixture.path("other.nes"));
    else
        QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
}

void browser_test::rows_are_striped_and_coloured_by_kind()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.make_folder("Roms");
    // The folder x.nes is expected in the same green as the file GAME.NES, not in the blue of
    // Roms: the name's ending decides before the kind of entry does.
    fixture.make_folder("x.nes");
    fixture.write("GAME.NES", ines_rom(1, 1));
    fixture.write("notes.txt", "text");
    fixture.browse();
    // Unticking the filter brings notes.txt into the list, which makes the five rows counted
    // below.
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);

    const struct {
        const char* name;
        QColor text;
    } rows[] = {
        {"..", QColor(0, 128, 225)},          {"Roms", QColor(0, 128, 225)},
        {"x.nes", QColor(0, 128, 0)},         {"GAME.NES", QColor(0, 128, 0)},
        {"notes.txt", QColor(200, 200, 200)},
    };
    const QAbstractItemModel* model = find_control<file_list_view>(form, "ListBox1")->model();
    QCOMPARE(model->rowCount(), 5);
    for (const auto& row : rows) {
        const QModelIndex index = model->index(fixture.row_of(row.name), 0);
        QCOMPARE(file_row_delegate::row_text_colour(index), row.text);
    }
    // The stripes as drawn, sampled right of the text.
    const QImage image =
        find_control<file_list_view>(form, "ListBox1")->viewport()->grab().toImage();
    // Even rows are black and odd rows slightly lighter. The colour is checked twice, in the
    // grabbed image and in what row_background returns, so a delegate that computes the stripe but
    // does not paint it fails. The sample is taken 20 pixels from the right edge, at half the
    // row's height.
    for (int row = 0; row < 5; ++row) {
        const QRect rect =
            find_control<file_list_view>(form, "ListBox1")->visualRect(model->index(row, 0));
        QCOMPARE(rect.height(), 16);
        const QColor expected = row % 2 == 0 ? QColor(0, 0, 0) : QColor(4, 4, 4);
        QCOMPARE(QColor(image.pixel(image.width() - 20, rect.center().y())), expected);
        QCOMPARE(file_row_delegate::row_background(row), expected);
    }
}

void browser_test::folders_that_vanish_or_cannot_be_read_data()
{
    QTest::addColumn<QString>("removed"); // "sub", "here" or "" (sub made unreadable)
    QTest::addColumn<QString>("action");  // "open sub", "open ..", "filter", "click a.nes"
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("moved_up");

    // Opening a subfolder that is gone expects no message and no move, unlike the rows for the
    // current folder, where the filter and a click on a ROM report "File not found."
    QTest::newRow("subfolder removed, then opened") << "sub"
                                                    << "open sub" << QString() << false;
    QTest::newRow("current folder removed, filter changed")
        << "here"
        << "filter" << QStringLiteral("File not found.") << false;
    QTest::newRow("current folder removed, ROM clicked")
        << "here"
        << "click a.nes" << QStringLiteral("File not found.") << false;
    // The way up must still work when the folder being left no longer exists, so this is the row
    // that expects a move.
    QTest::newRow("current folder removed, left through ..") << "here"
                                                             << "open .." << QString() << true;
    QTest::newRow("subfolder without read permission opened")
        << ""
        << "open sub" << QStringLiteral("File access denied.") << false;
}

void browser_test::folders_that_vanish_or_cannot_be_read()
{
    QFETCH(QString, removed);
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(bool, moved_up);
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string here = fixture.make_folder("here");
    const std::string sub = fixture.make_folder("here/sub");
    fixture.write("here/a.nes", ines_rom(1, 1));
    fixture.browse(here);
    // The listing and the path label are recorded before the folder is disturbed. In the rows that
    // do not move up, both must be unchanged afterwards, so a failed action leaves the old view
    // standing.
    const std::vector<std::string> listed = fixture.entries();
    const QString path_text = find_control<QLabel>(form, "Label4")->text();

    if (removed == QStringLiteral("sub"))
        std::filesystem::remove(sub);
    else if (removed == QStringLiteral("here"))
        std::filesystem::remove_all(here);
    else
        std::filesystem::permissions(sub, std::filesystem::perms::owner_exec);
    // Only the unreadable folder may stand in the way of the user who opens it.
    std::optional<zeziver::testing::unprivileged_file_access> unprivileged;
    // Permission bits do not stop root from listing a folder, so a run as root would see no error
    // without this step. The parents are opened to everyone before the switch, while the test
    // still has its own rights. The optional keeps the switch to the one row that needs it, and it
    // ends with the test.
    if (removed.isEmpty()) {
        for (const std::string& folder : {fixture.folder(), here})
            std::filesystem::permissions(folder, std::filesystem::perms::all);
        unprivileged.emplace();
    }
    if (action == QStringLiteral("open sub"))
        fixture.double_click_entry("sub");
    else if (action == QStringLiteral("open .."))
        fixture.double_click_entry("..");
    else if (action == QStringLiteral("filter"))
        QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
    else
        fixture.click_entry("a.nes");

    QCOMPARE(fixture.ui().errors, message.isEmpty() ? QStringList() : QStringList{message});
    // Going up selects entry 0, not the folder just left, because that folder is no longer in its
    // parent's listing.
    if (moved_up) {
        QCOMPARE(form.state.listed_folder, fixture.folder());
        QCOMPARE(form.browser().selected_index(), 0);
        return;
    }
    QCOMPARE(fixture.entries(), listed);
    QCOMPARE(find_control<QLabel>(form, "Label4")->text(), path_text);
    // Where the current folder itself was removed, listed_folder is not compared; the entries and
    // the label above are.
    if (removed != QStringLiteral("here"))
        QCOMPARE(form.state.listed_folder, here);
}

void browser_test::drive_selector_data()
{
    QTest::addColumn<bool>("ready");
    QTest::newRow("the system volume") << true;
    QTest::newRow("a volume that is not ready") << false;
}

void browser_test::drive_selector()
{
    QFETCH(bool, ready);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    // The button is turned off by hand, so finding it enabled at the end shows that choosing a
    // volume turned it on.
    find_control<QToolButton>(form, "SpliceButton")->setEnabled(false);
    QComboBox* selector = find_control<QComboBox>(form, "DiskBox");
    // The entries are looked up by the path they carry as data, because the visible text also
    // holds a description in brackets.
    const int system = selector->findData(QByteArray("/"));
    QVERIFY(system >= 0);
    QVERIFY(selector->itemText(system).startsWith(QStringLiteral("/ [")));
    // A volume that went away after start-up.
    selector->addItem(QStringLiteral("/no-such-volume [Removable]"), QByteArray("/no-such-volume"));

    // The volume that is not ready was appended last, hence count() - 1. With it, the selector
    // holds at least the two entries that choose_drive needs.
    choose_drive(selector, ready ? system : selector->count() - 1);
    QVERIFY(fixture.ui().errors.isEmpty());
    // A volume that is not ready leaves the old folder listed and raises no message, though the
    // selector goes on showing the entry chosen.
    QCOMPARE(form.state.listed_folder, ready ? std::string("/") : fixture.folder());
    QCOMPARE(selector->currentIndex(), ready ? system : selector->count() - 1);
    QCOMPARE(form.browser().selected_index(), 0);
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
    QVERIFY(find_control<QToolButton>(form, "SpliceButton")->isEnabled());
    // The summary follows entry 0, a folder in both cases.
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
    QVERIFY(form.state.rom_file.empty());
}

void browser_test::browser_alone_lists_filters_and_enters_folders()
{
    lone_panel_setup setup;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the browser reads the folder.
    std::ofstream(zeziver::join_path(setup.folder, "a.nes"), std::ios::binary) << ines_rom(1, 1);
    std::ofstream(zeziver::join_path(setup.folder, "b.txt"), std::ios::binary) << "text";
    std::filesystem::create_directory(zeziver::join_path(setup.folder, "sub"));
    // The browser is built here without TForm1, on a bare window with its own guard and state,
    // which shows that it works without the form's other controls.
    folder_browser browser(&setup.window, setup.guard, setup.state);
    browser.lay_out(45, 428);

    browser.refresh();
    const auto listed = [&] {
        std::vector<std::string> names;
        for (int row = 0; row < browser.entry_count(); ++row)
            names.push_back(browser.entry(row));
        return names;
    };
    // b.txt is missing because the filter is on from the start; turning it off below makes the
    // count 4.
    QCOMPARE(listed(), (std::vector<std::string>{"..", "sub", "a.nes"}));
    QCOMPARE(browser.selected_index(), 0);
    QVERIFY(!browser.selection_deletable());
    browser.set_nes_only(false);
    QCOMPARE(browser.entry_count(), 4);
    // The lookup ignores case, but the entry keeps the spelling it has on disk, so "A.NES" selects
    // "a.nes".
    browser.select_entry(browser.find_ignoring_case("A.NES"));
    QCOMPARE(browser.selected_entry(), std::string("a.nes"));
    QVERIFY(browser.selection_deletable());

    // Row 1 is "sub", as the first listing showed. A folder can be opened but not deleted.
    browser.select_entry(1);
    QVERIFY(!browser.selection_deletable());
    QVERIFY(browser.open_selected());
    QCOMPARE(setup.state.listed_folder, zeziver::join_path(setup.folder, "sub"));
    QCOMPARE(listed(), std::vector<std::string>{".."});
    // The empty folder lists ".." alone and has it selected, so opening the selection again goes
    // back up and lands on "sub".
    QVERIFY(browser.open_selected());
    QCOMPARE(browser.selected_entry(), std::string("sub"));
}

void browser_test::the_working_folder_stays_where_the_program_started()
{
    // This is read before the fixture exists, so a change of working folder made while setting up
    // would be noticed too.
    const std::string started_in = zeziver::current_folder();
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string out = fixture.make_folder("sub/out");
    fixture.write("sub/a.nes", ines_rom(2, 1));
    fixture.browse();
    fixture.double_click_entry("sub");
    QCOMPARE(form.state.listed_folder, fixture.path("sub"));
    fixture.click_entry("a.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "SplitButton"), Qt::LeftButton);
    // The answer has to be in place before the click that asks for a folder. That click also moves
    // the browser to the chosen folder.
    fixture.ui().folder_answers = {out};
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton16"), Qt::LeftButton);
    QCOMPARE(form.state.listed_folder, out);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton14"), Qt::LeftButton);
    // The name has no copies label, since a split starts with the data once. Finding the file
    // shows that the split really ran before the working folder is compared.
    QVERIFY(zeziver::is_file(zeziver::join_path(out, "a_prg.bin")));
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton7"), Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(zeziver::current_folder(), started_in);
}

void browser_test::a_fifo_named_like_a_rom_is_refused_without_waiting()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // Opening a FIFO for reading normally waits until some process opens it for writing, so the
    // ROM reader must look at the kind of file and not trust the name.
    QCOMPARE(::mkfifo(fixture.path("x.nes").c_str(), 0644), 0);
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    // Nobody writes into the FIFO: a click that waited on it would never return.
    ::alarm(30);
    // If this click hung, SIGALRM would end the test program after 30 seconds. The alarm is
    // cancelled right after the click so that it cannot strike a later test.
    fixture.click_entry("x.nes");
    ::alarm(0);
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("File access denied.")});
    QCOMPARE(form.browser().selected_entry(), std::string("x.nes"));
    // The window is live: the next click reads the next ROM.
    fixture.click_entry("a.nes");
    QCOMPARE(form.state.rom_file, fixture.path("a.nes"));
    // The one error is still that of the FIFO; the real ROM added none.
    QCOMPARE(fixture.ui().errors.size(), 1);
}

void browser_test::delete_leaves_nothing_in_the_browsed_folder_on_a_new_account()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // A new account: an empty home and no XDG_DATA_HOME.
    const std::string home = fixture.make_folder("home");
    // The variables are set after the fixture is built, so they replace whatever it put in place.
    // With no XDG_DATA_HOME, the trash belongs under .local/share in the home folder, which does
    // not exist yet and must be made.
    qputenv("HOME", QByteArray::fromStdString(home));
    qunsetenv("XDG_DATA_HOME");
    const std::string roms = fixture.make_folder("roms");
    fixture.write("roms/game.nes", ines_rom(1, 1));
    fixture.browse(roms);
    fixture.click_entry("game.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "DelButton"), Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    // The folder must be entirely empty, hidden entries included, so a trash folder made beside
    // the ROM would fail here.
    QVERIFY(std::filesystem::is_empty(roms));
    QVERIFY(zeziver::is_file(home + "/.local/share/Trash/files/game.nes"));
    QCOMPARE(fixture.entries(), std::vector<std::string>{".."});
}

void browser_test::delete_asks_before_deleting_for_good_where_no_trash_takes_the_file_data()
{
    QTest::addColumn<bool>("yes");

    QTest::newRow("No keeps the file") << false;
    QTest::newRow("Yes deletes it for good") << true;
}

void browser_test::delete_asks_before_deleting_for_good_where_no_trash_takes_the_file()
{
    QFETCH(bool, yes);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // A file where the home trash should be: no trash can be made.
    const std::string trash = zeziver::folder_of(fixture.trash_files());
    // A plain file now holds the name of the trash folder, so no folder can be made there. The
    // same file is checked at the end to show that the failed attempt did not remove it.
    std::ofstream(trash) << "in the way";
    const std::string file = fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("game.nes");
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());
    // The answer is queued before Delete is clicked, because the question is asked during that
    // click.
    fixture.ui().ask_answers.push_back(yes);
    QTest::mouseClick(find_control<QToolButton>(form, "DelButton"), Qt::LeftButton);

    QVERIFY(fixture.ui().errors.isEmpty());
    // The whole question is compared: it must name the file, the place where the trash failed and
    // the reason, and must say that the deletion is permanent.
    QCOMPARE(fixture.ui().questions,
             QStringList{QStringLiteral("No trash can take game.nes: ") +
                         QFile::decodeName(trash.c_str()) +
                         QStringLiteral(" cannot be made (File access denied).\n\n"
                                        "Delete permanently?")});
    QCOMPARE(zeziver::is_file(file), !yes);
    const std::vector<std::string> left =
        yes ? std::vector<std::string>{".."} : std::vector<std::string>{"..", "game.nes"};
    QCOMPARE(fixture.entries(), left);
    // These checks compare a condition with yes, so they bind both rows: the "permanently" text
    // must appear after Yes and must be absent after No.
    QVERIFY(zeziver::is_file(trash));
    // A file deleted for good is told so, with nothing to undo; a file kept stays selected.
    QCOMPARE(find_control<QLabel>(form, "Label4")
                 ->text()
                 .startsWith(QStringLiteral("Deleted game.nes permanently")),
             yes);
    // The Undo button stays hidden in both cases, as neither answer puts anything in the trash.
    QVERIFY(find_control<QToolButton>(form, "UndoButton")->isHidden());
    QCOMPARE(form.browser().selected_entry(), std::string(yes ? ".." : "game.nes"));
    QCOMPARE(find_control<QLabel>(form, "Label3")->text() == QStringLiteral("Select NES file."),
             yes);
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->isEnabled(), !yes);
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), !yes);
}

void browser_test::start_falls_back_to_the_next_folder_that_can_be_listed()
{
    lone_panel_setup setup;
    folder_browser browser(&setup.window, setup.guard, setup.state);
    const std::string gone = zeziver::join_path(setup.folder, "gone");
    // The first folder does not exist and the second can be listed, so the search must stop there
    // and not go on to "/".
    browser.start_in({gone, setup.folder, "/"});
    QCOMPARE(setup.state.listed_folder, setup.folder);
    QCOMPARE(browser.entry(0), std::string(".."));
    // Two missing folders in a row show that the search passes over more than one.
    browser.start_in({gone, gone + "/deeper", "/"});
    QCOMPARE(setup.state.listed_folder, std::string("/"));
    QVERIFY(browser.entry_count() > 0);
    // Folders passed over at the start are not reported to the user, unlike a current folder that
    // vanishes later.
    QVERIFY(setup.ui.errors.isEmpty());
}

// The macro supplies main(), which creates the application object the widgets need and runs the
// slots. The moc file has to be included after it because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(browser_test)
#include "browser_test.moc"
