// The window from the keyboard: Tab through every button with a visible focus mark, Enter on a
// focused button, Delete and F5 in the list, Escape on the open panel, Ctrl+S in Advanced.
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Drives a real window with synthetic key presses and then checks the focus, the panels, the list
// and the bytes on disk. Each test builds its own form_fixture, so no window or temporary folder
// carries over to the next one. The usual path is to write a ROM, browse so that it is listed,
// click it and only then press keys. Errors the window would show are collected by the fixture's
// fake dialogs, and the tests that expect none check that the collection is empty at the end.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Selects a ROM, opens a panel with its opener and returns the panel.
QWidget* open_panel_on_a_rom(form_fixture& fixture, const char* opener, const char* panel)
{
    // The order matters: a file written after the folder was listed is not in the list until it is
    // read again, and click_entry() throws for a name that is not listed.
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    QTest::mouseClick(find_control<QToolButton>(fixture.form(), opener), Qt::LeftButton);
    return find_control<QWidget>(fixture.form(), panel);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name without that ending, which then runs once for each row.
class keys_test : public QObject {
    Q_OBJECT

  private slots:
    void tab_reaches_every_button_in_order_with_a_visible_mark();
    void enter_presses_the_focused_button();
    void delete_key_in_the_list_is_the_delete_button_data();
    void delete_key_in_the_list_is_the_delete_button();
    void f5_lists_the_folder_again_keeping_the_selection();
    void escape_closes_the_open_panel_as_its_x_does_data();
    void escape_closes_the_open_panel_as_its_x_does();
    void escape_on_an_open_drop_down_menu_or_dialog_closes_only_that_data();
    void escape_on_an_open_drop_down_menu_or_dialog_closes_only_that();
    void ctrl_s_saves_in_the_advanced_panel();
};

// Walks the focus chain with Tab from the list until it comes back to the list, and compares the
// object names met on the way with a fixed order. A control added, removed or moved in the chain
// fails the comparison.
void keys_test::tab_reaches_every_button_in_order_with_a_visible_mark()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // Tab skips disabled widgets, and SplitButton and DelButton are off until a file is selected,
    // so the walk needs a selected ROM to meet them.
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    QWidget* list = find_control<file_list_view>(form, "ListBox1");
    QTRY_VERIFY(list->hasFocus());

    QStringList reached;
    // The 13 expected controls need 14 presses to return to the list. The bound of 20 ends a chain
    // that never returns, which then fails the comparison instead of hanging.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == list)
            break;
        reached << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{QStringLiteral("SpeedButton2"), QStringLiteral("SpeedButton7"),
                               QStringLiteral("SplitButton"),  QStringLiteral("SpliceButton"),
                               QStringLiteral("MultiButton"),  QStringLiteral("DelButton"),
                               QStringLiteral("AboutButton"),  QStringLiteral("SpeedButton3"),
                               QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton4"),
                               QStringLiteral("TilesButton"),  QStringLiteral("CheckBox1"),
                               QStringLiteral("DiskBox")};
    QCOMPARE(reached, expected);
    QCOMPARE(QApplication::focusWidget(), list);

    // The focused button looks different from the same button without the focus.
    auto* multi = find_control<QToolButton>(form, "MultiButton");
    // Taken while the list still has the focus, so the focus is what sets the two pictures of this
    // button apart.
    const QImage plain = multi->grab().toImage();
    // The Tab reason makes this keyboard focus, for which a style may draw a mark that it leaves
    // out after a mouse click.
    multi->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(multi->hasFocus());
    QVERIFY(multi->grab().toImage() != plain);
}

// Qt::Key_Return is the main key and Qt::Key_Enter the keypad's, so each goes through a full
// round: open the About panel from its button, then close it from the button inside. The second
// round starts from the closed state that the first one has checked.
void keys_test::enter_presses_the_focused_button()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* about = find_control<QToolButton>(form, "AboutButton");
        about->setFocus(Qt::TabFocusReason);
        QTest::keyClick(about, key);
        QVERIFY(find_control<QWidget>(form, "AboutBox")->isVisible());
        auto* close = find_control<QToolButton>(form, "SpeedButton15");
        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, key);
        QVERIFY(find_control<QWidget>(form, "AboutBox")->isHidden());
    }
    QVERIFY(fixture.ui().errors.isEmpty());
}

void keys_test::delete_key_in_the_list_is_the_delete_button_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("a file goes") << QByteArray("a.nes") << true;
    QTest::newRow("a folder stays") << QByteArray("Sub") << false;
    QTest::newRow(".. stays") << QByteArray("..") << false;
}

void keys_test::delete_key_in_the_list_is_the_delete_button()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, deleted);

    form_fixture fixture;
    // The listed folder is a subfolder, so the ".." row stands for the test's own temporary folder
    // and not for the one that holds it.
    fixture.make_folder("Games");
    fixture.write("Games/a.nes", ines_rom(1, 1));
    fixture.make_folder("Games/Sub");
    fixture.browse(fixture.path("Games"));
    fixture.click_entry(entry.toStdString());

    fixture.press_key(Qt::Key_Delete);
    QVERIFY(fixture.ui().errors.isEmpty());
    // row_of() gives -1 for a name that is not listed, so for a.nes -1 < 0 is true and equals the
    // deleted column. The disk is checked next, since a list could drop an entry whose file is
    // still there.
    QCOMPARE(fixture.row_of(entry.toStdString()) < 0, deleted);
    QCOMPARE(zeziver::is_file(fixture.path("Games/a.nes")), entry != "a.nes");
    QVERIFY(zeziver::is_folder(fixture.path("Games/Sub")));
}

void keys_test::f5_lists_the_folder_again_keeping_the_selection()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("b.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("b.nes");
    // Written after the listing, so the row stays -1 until F5 reads the folder again. The
    // selection has to be found by name afterwards, as a new entry can move b.nes to another row.
    fixture.write("a.nes", ines_rom(2, 1));
    QCOMPARE(fixture.row_of("a.nes"), -1);

    fixture.press_key(Qt::Key_F5);
    QVERIFY(fixture.row_of("a.nes") >= 0);
    QCOMPARE(form.browser().selected_entry(), std::string("b.nes"));
    QCOMPARE(form.state.rom_file, fixture.path("b.nes"));

    // Where the selected file went meanwhile, the list starts again at its top.
    std::filesystem::remove(fixture.path("b.nes"));
    // The focus leaves the list first, which shows that F5 also works from a button; the press
    // before this one went to the list itself.
    find_control<QToolButton>(form, "SpliceButton")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(fixture.row_of("b.nes"), -1);
    QCOMPARE(form.browser().selected_index(), 0);
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
    QVERIFY(fixture.ui().errors.isEmpty());
}

// Each row gives the opening button and its panel by object name. Names need no live window, so
// the table can be filled before a fixture exists.
void keys_test::escape_closes_the_open_panel_as_its_x_does_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("panel");

    QTest::newRow("Split") << QByteArray("SplitButton") << QByteArray("Split_box");
    QTest::newRow("Splice") << QByteArray("SpliceButton") << QByteArray("SpliceBox");
    QTest::newRow("Multi") << QByteArray("MultiButton") << QByteArray("MultiBox");
    QTest::newRow("About") << QByteArray("AboutButton") << QByteArray("AboutBox");
    QTest::newRow("Advanced") << QByteArray("SpeedButton4") << QByteArray("AdvancedBox");
    QTest::newRow("Tiles") << QByteArray("TilesButton") << QByteArray("TilesBox");
}

void keys_test::escape_closes_the_open_panel_as_its_x_does()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, panel);

    form_fixture fixture;
    TForm1& form = fixture.form();
    QWidget* box = open_panel_on_a_rom(fixture, opener.constData(), panel.constData());
    QVERIFY(box->isVisible());

    // The key goes to the widget that holds the focus after opening, as a real press would. Hiding
    // the panel is not enough: the list must be enabled, have the focus again and keep its ROM.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(box->isHidden());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
    QCOMPARE(form.state.rom_file, fixture.path("a.nes"));
    QVERIFY(fixture.ui().errors.isEmpty());
}

// The kind column picks the branch that opens something over the panel, and control is the widget
// it is opened from. The dialog row opens its dialog on the window instead.
void keys_test::escape_on_an_open_drop_down_menu_or_dialog_closes_only_that_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("kind");

    QTest::newRow("Split: a chip being chosen")
        << QByteArray("SplitButton") << QByteArray("Split_box") << QByteArray("PRT")
        << QStringLiteral("drop-down");
    QTest::newRow("Advanced: a mapper being chosen")
        << QByteArray("SpeedButton4") << QByteArray("AdvancedBox") << QByteArray("ComboBox1")
        << QStringLiteral("drop-down");
    QTest::newRow("Advanced: an edit's menu")
        << QByteArray("SpeedButton4") << QByteArray("AdvancedBox") << QByteArray("prg_box")
        << QStringLiteral("menu");
    QTest::newRow("Advanced: a dialog") << QByteArray("SpeedButton4") << QByteArray("AdvancedBox")
                                        << QByteArray("prg_box") << QStringLiteral("dialog");
}

// Escape pressed while a drop-down, a menu or a dialog is open over a panel, delivered as the
// platform delivers it (to the window that has the keyboard), closes only that: the panel and
// the edits made in it stay.
void keys_test::escape_on_an_open_drop_down_menu_or_dialog_closes_only_that()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, panel);
    QFETCH(QByteArray, control);
    QFETCH(QString, kind);

    form_fixture fixture;
    TForm1& form = fixture.form();
    QWidget* box = open_panel_on_a_rom(fixture, opener.constData(), panel.constData());
    QVERIFY(box->isVisible());
    // An unsaved edit in the Advanced panel.
    auto* mapper = box->findChild<QLineEdit*>(QStringLiteral("mapp_box"));
    // findChild() gives null for a panel without this edit, where find_control() would throw. The
    // edit and the later checks on it are then skipped.
    if (mapper) {
        mapper->selectAll();
        QTest::keyClicks(mapper, QStringLiteral("7"));
    }
    const QString edited = mapper ? mapper->text() : QString();

    QWidget* target = find_control<QWidget>(form, control.constData());
    // Sending the key to the window leaves the routing to Qt, which hands keys to an open popup
    // first. A key sent straight to a widget would go past the popup.
    const auto press_escape = [&form] { QTest::keyClick(form.windowHandle(), Qt::Key_Escape); };
    if (kind == QStringLiteral("menu")) {
        // The menu runs its own loop: Escape is pressed from within it.
        QTimer::singleShot(0, [press_escape] {
            QVERIFY(QApplication::activePopupWidget());
            press_escape();
        });
        target->setFocus();
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        // This call returns only once the menu has closed, so the timer that presses Escape has to
        // be set before it.
        QApplication::sendEvent(target, &event);
    } else if (kind == QStringLiteral("dialog")) {
        QDialog dialog(&form);
        // open() makes the dialog modal but returns at once, unlike exec(), so Escape can be sent
        // from the lines that follow.
        dialog.open();
        QTRY_VERIFY(QApplication::activeModalWidget());
        press_escape();
        QVERIFY(box->isVisible());
    } else {
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(QApplication::activePopupWidget());
        press_escape();
    }
    // Closing may finish in the event loop. Until neither a popup nor a modal dialog is left, the
    // next Escape would not be the panel's.
    QTRY_VERIFY(!QApplication::activePopupWidget() && !QApplication::activeModalWidget());
    QVERIFY(box->isVisible());
    // The offscreen platform gives the keyboard back to the window only when asked.
    form.windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), form.windowHandle());
    if (mapper) {
        QCOMPARE(mapper->text(), edited);
        QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    }
    // The next Escape, with nothing open on the panel, closes it.
    press_escape();
    QVERIFY(box->isHidden());
    QVERIFY(fixture.ui().errors.isEmpty());
}

void keys_test::ctrl_s_saves_in_the_advanced_panel()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("a.nes", ines_rom(2, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    auto* mapper = find_control<QLineEdit>(form, "mapp_box");

    // Nothing to save yet: the file stays as it was.
    QTest::keyClick(mapper, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(read_file(path), ines_rom(2, 1));

    mapper->setFocus();
    mapper->selectAll();
    QTest::keyClicks(mapper, QStringLiteral("4"));
    QTest::keyClick(mapper, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(fixture.ui().errors.isEmpty());
    // The iNES header keeps the low four bits of the mapper number in the upper half of byte 6, so
    // mapper 4 reads back as 4. The cast comes before the shift because a signed char such as 0xF0
    // would give -1 and not 15.
    QCOMPARE(static_cast<unsigned char>(read_file(path)[6]) >> 4, 4);
    // Saving must neither cut nor extend the ROM: 2 PRG units and 1 CHR unit make 16 + 32768 +
    // 8192 = 40976 bytes.
    QCOMPARE(read_file(path).size(), ines_rom(2, 1).size());
}

QTEST_MAIN(keys_test)
#include "keys_test.moc"
