// The main window: its start-up state and its layout at any size.
#include "app/browser/drives.h"
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"
#include "app/widgets/control_look.h"
#include "platform/folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <QToolButton>
#include <filesystem>

// Checks the window's controls against its design size of 575 by 310 and against formulas for
// other sizes. The start-up test builds TForm1 directly, because form_fixture would already have
// shown it and moved its browser to a temporary folder; the other tests use the fixture. Layout is
// read from widget geometry after a resize, which is waited for since it may take effect later,
// and the path label is measured with its own font. The panel test compares enabled, visible and
// focus states before, during and after one opening.
class main_window_test : public QObject {
    Q_OBJECT

  private slots:
    void layout_survives_a_removed_folder_and_keeps_the_path_left_of_the_drives();
    void starts_with_the_program_folder_listed_and_nothing_selected_for_tools();
    void group_boxes_are_hidden_with_captions_in_their_buttons_colours();
    void resizing_keeps_edges_and_centres_data();
    void resizing_keeps_edges_and_centres();
    void long_path_is_shortened_left_of_the_drive_selector_data();
    void long_path_is_shortened_left_of_the_drive_selector();
    void tool_panel_opens_over_a_disabled_browser_and_closes_back();
};

// Everything up to show() is read from a window that was built but not yet shown, so construction
// alone has to produce this state, without any error dialog.
void main_window_test::starts_with_the_program_folder_listed_and_nothing_selected_for_tools()
{
    fake_dialogs ui;
    TForm1 form(&ui);
    QVERIFY(ui.errors.isEmpty());
    QCOMPARE(form.size(), QSize(575, 310));
    QCOMPARE(form.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());
    QCOMPARE(form.windowTitle(), QStringLiteral("Zeziver"));
    QCOMPARE(find_control<QLabel>(form, "Label1")->text(),
             QStringLiteral(".::Zeziver::. version 0x20140724"));
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
    QVERIFY(form.state.rom_file.empty());
    QVERIFY(!find_control<QToolButton>(form, "SplitButton")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpliceButton")->isEnabled());
    // isHidden() tells that this control itself is hidden. isVisible() is false for every child of
    // a window not yet shown and would prove nothing here.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isHidden());
    QVERIFY(find_control<QCheckBox>(form, "CheckBox1")->isChecked());
    // The test program's folder is no volume root: ".." comes first and Delete is off.
    QCOMPARE(form.browser().entry(0), std::string(".."));
    QCOMPARE(form.browser().selected_index(), 0);
    QVERIFY(!find_control<QToolButton>(form, "DelButton")->isEnabled());
    // The selector shows the volume that holds the program, read once the window has first
    // been painted.
    form.show();
    QTRY_VERIFY(find_control<QComboBox>(form, "DiskBox")->count() > 0);
    // The selector's current row is turned into its root and compared with the root of the program
    // folder's volume, so the test depends on no particular mount point.
    QCOMPARE(drive_root(find_control<QComboBox>(form, "DiskBox"),
                        find_control<QComboBox>(form, "DiskBox")->currentIndex()),
             volume_root_of(zeziver::program_folder()));
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->toolTip(),
             QStringLiteral("Split rom file to bin files"));
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton7")->toolTip(),
             QStringLiteral("Root folder [Ctrl+\\]"));
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton1")->cursor().shape(),
             Qt::PointingHandCursor);
}

void main_window_test::group_boxes_are_hidden_with_captions_in_their_buttons_colours()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // The Advanced panel is built when first opened; before, it is no box of the window.
    QVERIFY(!form.findChild<QWidget*>(QStringLiteral("AdvancedBox")));
    fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("game.nes");
    // Opening the panel once builds it, without which find_control() would throw in the table
    // below. Escape then hides it again, as the loop expects of each box.
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_Escape);
    const struct {
        QWidget* box;
        const char* caption;
        QColor colour;
    } boxes[] = {
        {find_control<QWidget>(form, "AdvancedBox"), "Advanced iNES Information",
         QColor(255, 0, 0)},
        {find_control<QWidget>(form, "Split_box"), "Prepare iNES file", QColor(0, 255, 0)},
        {find_control<QWidget>(form, "SpliceBox"), "Prepare iNES file", QColor(0, 128, 192)},
        {find_control<QWidget>(form, "MultiBox"), "Prepare iNES file", QColor(255, 128, 0)},
        {find_control<QWidget>(form, "AboutBox"), "About", QColor(255, 0, 0)},
    };
    for (const auto& box : boxes) {
        QVERIFY(box.box->isHidden());
        // The label is named after its box, such as Split_boxCaption, and is looked up inside that
        // box, so the same caption text on three boxes cannot be mixed up.
        auto* caption =
            box.box->findChild<QLabel*>(box.box->objectName() + QStringLiteral("Caption"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QString::fromLatin1(box.caption));
        QCOMPARE(caption->pos(), QPoint(8, 0));
        QCOMPARE(caption->palette().color(QPalette::WindowText), box.colour);
        QVERIFY(caption->autoFillBackground());
    }
}

void main_window_test::resizing_keeps_edges_and_centres_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("design size") << QSize(575, 310);
    QTest::newRow("wider and taller") << QSize(900, 600);
    QTest::newRow("odd sizes") << QSize(701, 433);
}

void main_window_test::resizing_keeps_edges_and_centres()
{
    QFETCH(QSize, size);
    form_fixture fixture;
    TForm1& form = fixture.form();
    form.resize(size);
    QTRY_COMPARE(form.size(), size);

    // The rows above the list take 20 + 25 = 45 and Panel2 takes 23 below it, which makes the 68
    // in the formulas; Panel1 takes 147 at the right. At 575 by 310 the list is therefore 428 wide
    // and 242 high, starting at y 45.
    const int w = size.width();
    const int h = size.height();
    QCOMPARE(find_control<QLabel>(form, "Label1")->geometry(), QRect(0, 0, w, 20));
    QCOMPARE(find_control<QFrame>(form, "Panel3")->geometry(), QRect(0, 20, w, 25));
    QCOMPARE(find_control<QFrame>(form, "Panel2")->geometry(), QRect(0, h - 23, w, 23));
    QCOMPARE(find_control<QFrame>(form, "Panel1")->geometry(), QRect(w - 147, 45, 147, h - 68));
    QCOMPARE(find_control<file_list_view>(form, "ListBox1")->geometry(),
             QRect(0, 45, w - 147, h - 68));
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton1")->x(), w - 25);
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton3")->x(), w - 51);
    QCOMPARE(find_control<QToolButton>(form, "AboutButton")->x(), w - 75);
    // Geometry is relative to the parent widget, so these y values count within the h - 68 height
    // and not from the window's top. At h = 310 the tick box stands at 242 - 19 = 223 and
    // SpeedButton4 at 242 - 44 = 198.
    QCOMPARE(find_control<QCheckBox>(form, "CheckBox1")->geometry(), QRect(8, h - 68 - 19, 97, 17));
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton4")->geometry(),
             QRect(8, h - 68 - 44, 129, 25));
    // The summary sits in a scroll area at its place; where the text fits it fills the area.
    auto* summary = find_control<QLabel>(form, "Label3");
    // Inside a scroll area the label's own position is relative to the area's contents, so mapTo()
    // gives its place in Panel1. At h = 310 its height is 310 - 68 - 74 = 168.
    QCOMPARE(
        QRect(summary->mapTo(find_control<QWidget>(form, "Panel1"), QPoint()), summary->size()),
        QRect(8, 24, 129, h - 68 - 74));
    QCOMPARE(find_control<QComboBox>(form, "DiskBox")->geometry(), QRect(w - 156, 2, 137, 19));
    // The Advanced panel, built when first opened, is placed as it opens (panel_fit_test).
    for (QWidget* box : {static_cast<QWidget*>(find_control<QWidget>(form, "Split_box")),
                         static_cast<QWidget*>(find_control<QWidget>(form, "SpliceBox")),
                         static_cast<QWidget*>(find_control<QWidget>(form, "MultiBox")),
                         static_cast<QWidget*>(find_control<QWidget>(form, "AboutBox"))}) {
        // The boxes are centred over the list and not over the whole window, and integer division
        // drops a half pixel: at w = 701 a box 301 wide would stand at (554 - 301) / 2 = 126. The
        // y adds 45 because the list starts there.
        QCOMPARE(box->x(), (w - 147 - box->width()) / 2);
        QCOMPARE(box->y(), (h - 68 - box->height()) / 2 + 45);
    }
}

void main_window_test::long_path_is_shortened_left_of_the_drive_selector_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("design width") << 575;
    QTest::newRow("wider") << 800;
}

void main_window_test::long_path_is_shortened_left_of_the_drive_selector()
{
    QFETCH(int, width);
    form_fixture fixture;
    TForm1& form = fixture.form();
    // Three names of 60 characters with their slashes and "Roms" add 3 * 61 + 4 = 187 characters
    // to the temporary folder's path, so that shortening is expected at the wider size too.
    const std::string name(60, 'f');
    const std::string deep = fixture.make_folder(name + "/" + name + "/" + name + "/Roms");
    fixture.browse(deep);
    form.resize(width, 310);
    QTRY_COMPARE(form.width(), width);

    const QString text = find_control<QLabel>(form, "Label4")->text();
    // The last 145 pixels of the label are left to the drive selector, so the text has to fit in
    // what remains of its width.
    const int room = find_control<QLabel>(form, "Label4")->width() - 145;
    QVERIFY(QFontMetrics(find_control<QLabel>(form, "Label4")->font()).horizontalAdvance(text) <=
            room);
    QVERIFY(text.endsWith(QStringLiteral("/Roms")));
    // The cut falls before the end, which names the current folder and has to stay readable. The
    // slash of the root may be kept or lost.
    QVERIFY(text.startsWith(QStringLiteral("/.../")) || text.startsWith(QStringLiteral(".../")));
    QVERIFY(find_control<QLabel>(form, "Label4")->x() +
                QFontMetrics(find_control<QLabel>(form, "Label4")->font()).horizontalAdvance(text) <
            find_control<QComboBox>(form, "DiskBox")->x());
}

void main_window_test::tool_panel_opens_over_a_disabled_browser_and_closes_back()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    // Showing the window gave the list the focus.
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
    // Selecting the ROM turns DelButton and SplitButton on. Without it the last loop, which wants
    // each control of the first array enabled again, could not hold.
    fixture.click_entry("a.nes");
    QVERIFY(find_control<QToolButton>(form, "DelButton")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());
    QWidget* const disabled[] = {find_control<file_list_view>(form, "ListBox1"),
                                 find_control<QComboBox>(form, "DiskBox"),
                                 find_control<QToolButton>(form, "DelButton"),
                                 find_control<QToolButton>(form, "SplitButton"),
                                 find_control<QToolButton>(form, "SpliceButton"),
                                 find_control<QToolButton>(form, "MultiButton"),
                                 find_control<QToolButton>(form, "AboutButton"),
                                 find_control<QToolButton>(form, "SpeedButton4")};
    QWidget* const usable[] = {find_control<QToolButton>(form, "SpeedButton2"),
                               find_control<QToolButton>(form, "SpeedButton7"),
                               find_control<QToolButton>(form, "SpeedButton1"),
                               find_control<QToolButton>(form, "SpeedButton3"),
                               find_control<QCheckBox>(form, "CheckBox1")};

    QTest::mouseClick(find_control<QToolButton>(form, "SplitButton"), Qt::LeftButton);
    QVERIFY(find_control<QWidget>(form, "Split_box")->isVisible());
    // The object name in the message tells which control failed, as the line alone is the same for
    // the whole loop.
    for (QWidget* control : disabled)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (QWidget* control : usable)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    // This button closes the Split panel. The controls turned off by opening it must come back,
    // and the focus must return to the list.
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton17"), Qt::LeftButton);
    QVERIFY(find_control<QWidget>(form, "Split_box")->isHidden());
    for (QWidget* control : disabled)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
}

void main_window_test::layout_survives_a_removed_folder_and_keeps_the_path_left_of_the_drives()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    std::string relative = "a rather long folder name/another long folder name";
    // A folder name may contain a line feed. The label shows a space in its place, so "line\nbreak
    // folder" is read as "line break folder" on one line.
    relative += "/line\nbreak folder";
    fixture.browse(fixture.make_folder(relative));
    QLabel* path = find_control<QLabel>(form, "Label4");
    QVERIFY(!path->text().contains(QLatin1Char('\n')));
    QVERIFY(path->text().endsWith(QStringLiteral("line break folder")));
    QVERIFY(QFontMetrics(path->font()).horizontalAdvance(path->text()) <=
            find_control<QComboBox>(form, "DiskBox")->x() - path->x());

    // The browser still shows this folder when it goes. The resize lays the window out again and
    // must neither report an error nor lose the path text, although the path no longer exists.
    std::filesystem::remove_all(fixture.path("a rather long folder name"));
    form.resize(700, 400);
    QTRY_COMPARE(form.size(), QSize(700, 400));
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(find_control<QComboBox>(form, "DiskBox")->x(), 700 - 156);
    QWidget* about = find_control<QWidget>(form, "AboutBox");
    QCOMPARE(about->y(), (400 - 68 - about->height()) / 2 + 45);
    QVERIFY(path->text().endsWith(QStringLiteral("line break folder")));

    // The filter's tick stays with the list when the folder cannot be listed.
    QCheckBox* filter = find_control<QCheckBox>(form, "CheckBox1");
    QVERIFY(filter->isChecked());
    // The click asks for a new listing, which fails because the folder is gone. The error list was
    // empty after the resize and now holds exactly one message.
    filter->click();
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("File not found.")});
    QVERIFY(filter->isChecked());
}

// QTEST_MAIN supplies main() with a QApplication. The .moc file is included because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(main_window_test)
#include "main_window_test.moc"
