// The main window: its start-up state and its layout at any size.
#include "app/control_look.h"
#include "app/drives.h"
#include "app/file_list_view.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

// Checks the main window from the outside, through its public controls, its state and its
// geometry. The first two tests construct TForm1 directly with fake dialogs, to see it as it is
// before anything is shown or browsed. The others use form_fixture, which supplies a folder to
// fill and list. The layout tests resize the window, wait for the new size and then compare
// positions worked out from the width and height, while the last one opens and closes a tool panel
// and looks at which controls can be used.
class main_window_test : public QObject {
    Q_OBJECT

  private slots:
    void starts_with_the_program_folder_listed_and_nothing_selected_for_tools();
    void group_boxes_are_hidden_with_captions_in_their_buttons_colours();
    void resizing_keeps_edges_and_centres_data();
    void resizing_keeps_edges_and_centres();
    void long_path_is_shortened_left_of_the_drive_selector_data();
    void long_path_is_shortened_left_of_the_drive_selector();
    void tool_panel_opens_over_a_disabled_browser_and_closes_back();
};

void main_window_test::starts_with_the_program_folder_listed_and_nothing_selected_for_tools()
{
    // The dialogs are declared before the form that is given their address, so they are destroyed
    // after it.
    fake_dialogs ui;
    TForm1 form(&ui);
    QVERIFY(ui.errors.isEmpty());
    QCOMPARE(form.size(), QSize(575, 310));
    QCOMPARE(form.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());
    QCOMPARE(form.windowTitle(), QStringLiteral("Zeziver"));
    QCOMPARE(form.Label1->text(), QStringLiteral(".::Zeziver::. version 0x20140724"));
    QCOMPARE(form.Label3->text(), QStringLiteral("Select NES file."));
    QVERIFY(form.state.rom_file.empty());
    // Splitting needs a selected ROM, whereas splicing can start without one.
    QVERIFY(!form.SplitButton->isEnabled());
    QVERIFY(form.SpliceButton->isEnabled());
    // The form has not been shown, so isVisible would be false for every control; isHidden tells
    // whether this one was hidden on purpose.
    QVERIFY(form.SpeedButton5->isHidden());
    QVERIFY(form.CheckBox1->isChecked());
    // The test program's folder is no volume root: ".." comes first and Delete is off.
    QCOMPARE(form.entry(0), std::string(".."));
    QCOMPARE(form.selected_index(), 0);
    QVERIFY(!form.DelButton->isEnabled());
    // The selector shows the volume that holds the program.
    QCOMPARE(drive_root(form.DiskBox, form.DiskBox->currentIndex()),
             volume_root_of(zeziver::program_folder()));
    QCOMPARE(form.SplitButton->toolTip(), QStringLiteral("Split rom file to bin files"));
    QCOMPARE(form.SpeedButton7->toolTip(), QStringLiteral("Root folder [Ctrl+\\]"));
    QCOMPARE(form.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
}

void main_window_test::group_boxes_are_hidden_with_captions_in_their_buttons_colours()
{
    fake_dialogs ui;
    TForm1 form(&ui);
    const struct {
        QWidget* box;
        const char* caption;
        QColor colour;
    } boxes[] = {
        {form.AdvancedBox, "Advanced iNES Information", QColor(255, 0, 0)},
        {form.Split_box, "Prepare iNES file", QColor(0, 255, 0)},
        {form.SpliceBox, "Prepare iNES file", QColor(0, 128, 192)},
        {form.MultiBox, "Prepare iNES file", QColor(255, 128, 0)},
        {form.AboutBox, "About", QColor(255, 0, 0)},
    };
    for (const auto& box : boxes) {
        QVERIFY(box.box->isHidden());
        // The caption is found by a naming rule, the box's object name followed by Caption, as in
        // AboutBoxCaption. Renaming a box without its caption makes the search return null.
        auto* caption =
            box.box->findChild<QLabel*>(box.box->objectName() + QStringLiteral("Caption"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), QString::fromLatin1(box.caption));
        QCOMPARE(caption->pos(), QPoint(8, 0));
        QCOMPARE(caption->palette().color(QPalette::WindowText), box.colour);
        // The caption paints its own background, so that nothing of the box drawn beneath shows
        // through the text.
        QVERIFY(caption->autoFillBackground());
    }
}

void main_window_test::resizing_keeps_edges_and_centres_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("design size") << QSize(575, 310);
    QTest::newRow("wider and taller") << QSize(900, 600);
    // Odd sizes leave remainders when the boxes are centred, so they pin down the rounding.
    QTest::newRow("odd sizes") << QSize(701, 433);
}

void main_window_test::resizing_keeps_edges_and_centres()
{
    QFETCH(QSize, size);
    form_fixture fixture;
    TForm1& form = fixture.form();
    form.resize(size);
    // The window system may apply a resize later, so this runs the event loop until the size is
    // there.
    QTRY_COMPARE(form.size(), size);

    // Label1 and Panel3 take 20 + 25 = 45 pixels at the top and Panel2 takes 23 at the bottom,
    // which leaves h - 68 for the list and Panel1. At the design size the list is 575 - 147 = 428
    // wide and 310 - 68 = 242 high.
    const int w = size.width();
    const int h = size.height();
    QCOMPARE(form.Label1->geometry(), QRect(0, 0, w, 20));
    QCOMPARE(form.Panel3->geometry(), QRect(0, 20, w, 25));
    QCOMPARE(form.Panel2->geometry(), QRect(0, h - 23, w, 23));
    QCOMPARE(form.Panel1->geometry(), QRect(w - 147, 45, 147, h - 68));
    QCOMPARE(form.ListBox1->geometry(), QRect(0, 45, w - 147, h - 68));
    QCOMPARE(form.SpeedButton1->x(), w - 25);
    QCOMPARE(form.SpeedButton3->x(), w - 51);
    QCOMPARE(form.AboutButton->x(), w - 75);
    // These controls keep their distance from the lower end of Panel1: at the design height
    // CheckBox1 is at 242 - 19 = 223 and SpeedButton4 at 242 - 44 = 198.
    QCOMPARE(form.CheckBox1->geometry(), QRect(8, h - 68 - 19, 97, 17));
    QCOMPARE(form.SpeedButton4->geometry(), QRect(8, h - 68 - 44, 129, 25));
    // Label3 takes up the change in height: 242 - 74 = 168 at the design size, so it ends at 192,
    // just above SpeedButton4.
    QCOMPARE(form.Label3->geometry(), QRect(8, 24, 129, h - 68 - 74));
    QCOMPARE(form.DiskBox->geometry(), QRect(w - 156, 2, 137, 19));
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (QWidget* box :
         {static_cast<QWidget*>(form.AdvancedBox), static_cast<QWidget*>(form.Split_box),
          static_cast<QWidget*>(form.SpliceBox), static_cast<QWidget*>(form.MultiBox),
          static_cast<QWidget*>(form.AboutBox)}) {
        // The boxes are centred over the list, not the whole window, and the division drops the
        // half pixel. At a width of 701 a box 301 wide would be at (554 - 301) / 2 = 126. The 45
        // added to y is the height above the list.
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
    // Three such folders and Roms add 187 characters to the path of the temporary folder, so its
    // middle has to be dropped at both widths.
    const std::string name(60, 'f');
    const std::string deep = fixture.make_folder(name + "/" + name + "/" + name + "/Roms");
    fixture.browse(deep);
    form.resize(width, 310);
    QTRY_COMPARE(form.width(), width);

    const QString text = form.Label4->text();
    // The label runs on beneath the drive selector, so its last 145 pixels cannot be used for
    // text.
    const int room = form.Label4->width() - 145;
    QVERIFY(QFontMetrics(form.Label4->font()).horizontalAdvance(text) <= room);
    QVERIFY(text.endsWith(QStringLiteral("/Roms")));
    // Either the root slash is kept in front of the dots or the path starts with the dots
    // themselves.
    QVERIFY(text.startsWith(QStringLiteral("/.../")) || text.startsWith(QStringLiteral(".../")));
    QVERIFY(form.Label4->x() + QFontMetrics(form.Label4->font()).horizontalAdvance(text) <
            form.DiskBox->x());
}

void main_window_test::tool_panel_opens_over_a_disabled_browser_and_closes_back()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    // Showing the window gave the list the focus.
    QVERIFY(form.ListBox1->hasFocus());
    fixture.click_entry("a.nes");
    // Both must be on before the panel opens, or finding them on after it closes would prove
    // nothing about restoring them.
    QVERIFY(form.DelButton->isEnabled());
    QVERIFY(form.SplitButton->isEnabled());
    QWidget* const disabled[] = {form.ListBox1,    form.DiskBox,      form.DelButton,
                                 form.SplitButton, form.SpliceButton, form.MultiButton,
                                 form.AboutButton, form.SpeedButton4};
    // These stay usable while a panel is open, so opening one must not simply disable the whole
    // window.
    QWidget* const usable[] = {form.SpeedButton2, form.SpeedButton7, form.SpeedButton1,
                               form.SpeedButton3, form.CheckBox1};

    form.open_tool_panel(form.Split_box);
    QVERIFY(form.Split_box->isVisible());
    for (QWidget* control : disabled)
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (QWidget* control : usable)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));

    form.close_tool_panel(form.Split_box);
    QVERIFY(form.Split_box->isHidden());
    for (QWidget* control : disabled)
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    // Qt takes the focus away from a widget that is disabled, so closing the panel has to give it
    // back to the list.
    QVERIFY(form.ListBox1->hasFocus());
}

QTEST_MAIN(main_window_test)
#include "main_window_test.moc"
