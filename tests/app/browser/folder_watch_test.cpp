// A folder that stays current: entries made, removed or renamed behind the program show in the
// list by themselves, the selection and the scroll position kept, and never while the user is
// in the middle of a key or a drag.
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"

#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>

// The tests change the disk directly and never ask the form to refresh. The update arrives through
// the event loop, so they wait with QTRY_VERIFY, which keeps events running until the condition
// holds or its time runs out; a plain QVERIFY would look too early.
class folder_watch_test : public QObject {
    Q_OBJECT

  private slots:
    void entries_made_and_removed_behind_the_program_show_and_go();
    void the_scroll_position_stays();
    void the_list_waits_while_a_key_is_held();
    void the_watch_follows_the_browser();
};

namespace {

bool listed(form_fixture& fixture, const std::string& name)
{
    return fixture.row_of(name) >= 0;
}

file_list_view* list_of(TForm1& form)
{
    return find_control<file_list_view>(form, "ListBox1");
}

} // namespace

void folder_watch_test::entries_made_and_removed_behind_the_program_show_and_go()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.write("c.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("c.nes");

    fixture.write("b.nes", ines_rom(2, 1));
    // Waiting here before the next change makes the list take the addition and the removal one
    // after the other.
    QTRY_VERIFY(listed(fixture, "b.nes"));
    std::filesystem::remove(fixture.path("a.nes"));
    QTRY_VERIFY(!listed(fixture, "a.nes"));
    QCOMPARE(fixture.entries(), (std::vector<std::string>{"..", "b.nes", "c.nes"}));
    // The selection follows the name, not the row: c.nes moves from row 2 to 3 when b.nes appears,
    // and back to 2 once a.nes is gone.
    QCOMPARE(form.browser().selected_entry(), std::string("c.nes"));
    QCOMPARE(form.state.rom_file, fixture.path("c.nes"));

    // The selected entry renamed: the entry now at its place is selected and summarised.
    std::filesystem::rename(fixture.path("c.nes"), fixture.path("d.nes"));
    // With its name gone, the selection falls back to the row: c.nes was at row 2, after ".." and
    // b.nes, and d.nes now stands there.
    QTRY_VERIFY(listed(fixture, "d.nes"));
    QCOMPARE(fixture.entries(), (std::vector<std::string>{"..", "b.nes", "d.nes"}));
    QCOMPARE(form.browser().selected_entry(), std::string("d.nes"));
    QCOMPARE(form.state.rom_file, fixture.path("d.nes"));
    QVERIFY(fixture.ui().errors.isEmpty());
}

void folder_watch_test::the_scroll_position_stays()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // Numbers from 100 to 199 all have three digits, so order by name is also order by number and
    // game150.nes lies near the middle.
    for (int i = 0; i < 100; ++i)
        fixture.write("game" + std::to_string(100 + i) + ".nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("game150.nes");
    QScrollBar* scroll = list_of(form)->verticalScrollBar();
    // Halfway down, the position could slip either way, so a jump to the top or the end would
    // show.
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();

    // One name sorts above all the games and one below. The selected game moves from row 51 to 52,
    // while the scroll value must stay as it was.
    fixture.write("a first.nes", ines_rom(1, 1));
    fixture.write("zz last.nes", ines_rom(1, 1));
    QTRY_VERIFY(listed(fixture, "a first.nes") && listed(fixture, "zz last.nes"));
    QCOMPARE(scroll->value(), scrolled);
    QCOMPARE(form.browser().selected_entry(), std::string("game150.nes"));
}

void folder_watch_test::the_list_waits_while_a_key_is_held()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("a.nes");

    // A press without its release leaves the key held.
    QTest::keyPress(list_of(form), Qt::Key_Shift);
    fixture.write("b.nes", ines_rom(1, 1));
    // Several times what the watch needs to settle: it waits for the key.
    QTest::qWait(600);
    QVERIFY(!listed(fixture, "b.nes"));
    QTest::keyRelease(list_of(form), Qt::Key_Shift);
    // The change made during the hold isn't lost: it shows after the release with no further
    // change on disk.
    QTRY_VERIFY(listed(fixture, "b.nes"));
    QCOMPARE(form.browser().selected_entry(), std::string("a.nes"));
}

void folder_watch_test::the_watch_follows_the_browser()
{
    form_fixture fixture;
    fixture.make_folder("Sub");
    fixture.browse();
    fixture.double_click_entry("Sub");
    QCOMPARE(fixture.entries(), std::vector<std::string>{".."});

    // Written to the folder just left, and before the file in Sub, so it would have its chance to
    // turn up wrongly in the final list.
    fixture.write("left.nes", ines_rom(1, 1));
    fixture.write("Sub/here.nes", ines_rom(1, 1));
    QTRY_VERIFY(listed(fixture, "here.nes"));
    QCOMPARE(fixture.entries(), (std::vector<std::string>{"..", "here.nes"}));
}

QTEST_MAIN(folder_watch_test)
#include "folder_watch_test.moc"
