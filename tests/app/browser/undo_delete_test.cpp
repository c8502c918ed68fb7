// Delete that can be taken back: the status bar's word after a move to the trash, its Undo (the
// button and Ctrl+Z), which puts the file back selected, and what it refuses.
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

// Drives the main window with clicks and key presses, then compares what the form shows with what
// lies in the browsed folder and in the trash. Every test builds its own form_fixture, writes its
// files and calls browse before delete_entry, so that the list holds the entry to click. The tests
// differ in what happens between the delete and the Undo: a move within the list, a new file under
// the old name, or a change of folder. The fixture's list of errors and the trash on disk show
// what a finished or refused Undo left behind.
class undo_delete_test : public QObject {
    Q_OBJECT

  private slots:
    void undo_puts_the_file_back_selected_data();
    void undo_puts_the_file_back_selected();
    void undo_never_replaces_a_file_of_that_name();
    void undo_is_offered_until_the_folder_changes();
};

namespace {

QString status_text(QObject& form)
{
    return find_control<QLabel>(form, "Label4")->text();
}

bool undo_offered(QObject& form)
{
    // isHidden reads the button's own flag, whereas isVisible would also be false when a parent is
    // not shown.
    return !find_control<QToolButton>(form, "UndoButton")->isHidden();
}

// Deletes the entry into the trash with the Delete key, as a user does.
void delete_entry(form_fixture& fixture, const std::string& name)
{
    // Delete acts on the selected entry, so the click has to come first.
    fixture.click_entry(name);
    fixture.press_key(Qt::Key_Delete);
}

std::vector<std::string> trash_entries(const form_fixture& fixture)
{
    // trash_files() is the files folder itself; its parent also holds info, with the record of a
    // trashed file.
    const std::string trash = zeziver::folder_of(fixture.trash_files());
    std::vector<std::string> entries;
    // Both halves are listed, so a record left without its file shows up too. With game.nes in the
    // trash the result is /files/game.nes, then /info/game.nes.trashinfo.
    for (const char* part : {"/files", "/info"})
        for (const std::string& name : zeziver::testing::sorted_entries(trash + part))
            entries.push_back(part + std::string("/") + name);
    return entries;
}

} // namespace

void undo_delete_test::undo_puts_the_file_back_selected_data()
{
    QTest::addColumn<bool>("by_key");

    QTest::newRow("the Undo button") << false;
    QTest::newRow("Ctrl+Z") << true;
}

void undo_delete_test::undo_puts_the_file_back_selected()
{
    QFETCH(bool, by_key);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    // The tail has a zero byte and a 0xff byte, which a restore that treated the file as text
    // could lose. The length 6 must be given: without it the string would end at the leading zero
    // and add nothing.
    const std::string rom = ines_rom(2, 1, 1) + std::string("\0tail\xff", 6);
    const std::string game = fixture.write("game.nes", rom);
    fixture.write("z.nes", ines_rom(1, 1));
    fixture.browse();
    delete_entry(fixture, "game.nes");

    QVERIFY(fixture.ui().errors.isEmpty());
    QVERIFY(!zeziver::is_file(game));
    QCOMPARE(status_text(form), QStringLiteral("Moved game.nes to the trash"));
    QVERIFY(undo_offered(form));
    // The entry after the deleted one is selected and summarised, not "..".
    QCOMPARE(form.browser().selected_entry(), std::string("z.nes"));
    QCOMPARE(form.state.rom_file, fixture.path("z.nes"));
    // Moving about the list keeps the offer.
    fixture.press_key(Qt::Key_Up);
    QVERIFY(undo_offered(form));

    if (by_key)
        fixture.press_key(Qt::Key_Z, Qt::ControlModifier);
    else
        QTest::mouseClick(find_control<QToolButton>(form, "UndoButton"), Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(zeziver::testing::read_all(game), rom);
    // An empty list means that the record in info went away together with the file.
    QCOMPARE(trash_entries(fixture), std::vector<std::string>{});
    QCOMPARE(form.browser().selected_entry(), std::string("game.nes"));
    QCOMPARE(form.state.rom_file, game);
    QVERIFY(find_control<QToolButton>(form, "DelButton")->isEnabled());
    QVERIFY(!undo_offered(form));
    // The word about the move gives way to the folder's path again, which ends in the folder's
    // name.
    QVERIFY(
        status_text(form).endsWith(QFile::decodeName(zeziver::name_of(fixture.folder()).c_str())));
}

void undo_delete_test::undo_never_replaces_a_file_of_that_name()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string game = fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    delete_entry(fixture, "game.nes");
    // The temporary stream closes at the end of this statement, so "new" is on disk before Undo is
    // clicked.
    std::ofstream(game) << "new";

    QTest::mouseClick(find_control<QToolButton>(form, "UndoButton"), Qt::LeftButton);
    QCOMPARE(fixture.ui().errors,
             QStringList{
                 QStringLiteral("game.nes cannot be put back: a file of that name is there now.")});
    QCOMPARE(zeziver::testing::read_all(game), std::string("new"));
    QCOMPARE(zeziver::testing::read_all(fixture.trash_files() + "/game.nes"), ines_rom(1, 1));
    QCOMPARE(trash_entries(fixture),
             (std::vector<std::string>{"/files/game.nes", "/info/game.nes.trashinfo"}));
    // Once the name is free again, Undo still brings the file back.
    QVERIFY(undo_offered(form));
    std::filesystem::remove(game);
    QTest::mouseClick(find_control<QToolButton>(form, "UndoButton"), Qt::LeftButton);
    // The list still holds just the first refusal, so the second Undo reported nothing.
    QCOMPARE(fixture.ui().errors.size(), 1);
    QCOMPARE(zeziver::testing::read_all(game), ines_rom(1, 1));
}

void undo_delete_test::undo_is_offered_until_the_folder_changes()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string game = fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    delete_entry(fixture, "game.nes");
    QVERIFY(undo_offered(form));

    // Backspace leaves the folder, and that ends the offer.
    fixture.press_key(Qt::Key_Backspace);
    QVERIFY(!undo_offered(form));
    QVERIFY(!status_text(form).startsWith(QStringLiteral("Moved ")));
    // The shortcut must lapse together with the button: the file stays in the trash, and no error
    // is raised.
    fixture.press_key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!zeziver::is_file(game));
    QVERIFY(zeziver::is_file(fixture.trash_files() + "/game.nes"));
    QVERIFY(fixture.ui().errors.isEmpty());
}

QTEST_MAIN(undo_delete_test)
#include "undo_delete_test.moc"
