// The borderless frame: dragging by the title with edge snapping, minimum size, close.
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "app/window/tool_bar.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Drives a real form, or a frame and tool bar set up without one, and checks where the window and
// its controls end up. A drag is a press, a move and mostly a release, sent to the title label or
// to an edge grip, which the frame turns into a new position or size. Positions are measured from
// the corner of the screen's work area, as it need not lie at (0, 0). Each test builds its own
// window, so no state passes between tests or data rows.
class window_frame_test : public QObject {
    Q_OBJECT

  private slots:
    void a_maximised_window_moves_without_snapping();
    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row, so the two names must change together.
    void edges_and_corners_resize_never_below_the_minimum_data();
    void edges_and_corners_resize_never_below_the_minimum();
    void the_border_lies_over_everything_and_minimise_minimises();
    void a_double_click_on_the_title_starts_a_drag_too();
    void frame_and_tool_bar_alone_follow_the_width();
    void window_has_no_system_frame_and_a_minimum_size();
    void dragging_the_title_snaps_to_the_work_area_data();
    void dragging_the_title_snaps_to_the_work_area();
    void moving_without_a_button_down_does_nothing();
    void close_button_closes_the_window();
};

namespace {

// Sends one event straight to the widget, so a drag may leave its area, as it can under a mouse
// grab. The global point is worked out from where the widget is at the call: after the window has
// moved, the same local point means another place on the screen.
void send_mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                Qt::MouseButtons held)
{
    // button is the one that changed and held the ones still down: a move has no button of its
    // own, and a release no longer lists the one let go.
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

void window_frame_test::window_has_no_system_frame_and_a_minimum_size()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form.minimumSize(), QSize(550, 300));
    form.resize(400, 200);
    QCOMPARE(form.size(), QSize(550, 300));
    QCOMPARE(find_control<QLabel>(form, "Label1")->cursor().shape(), Qt::SizeAllCursor);
}

void window_frame_test::dragging_the_title_snaps_to_the_work_area_data()
{
    QTest::addColumn<QPoint>("grab");
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("expected_offset");
    QTest::addColumn<Qt::MouseButton>("button");
    // Offsets from the work area's top-left corner; the window starts at (100, 100) in it.
    QTest::newRow("left edge within 15 snaps")
        << QPoint(200, 10) << QPoint(115, 10) << QPoint(0, 100) << Qt::LeftButton;
    // The drop is 79 left of the grab, so the left edge goes from 100 to 21, one pixel too far to
    // snap; the next row brings the top edge to 20, which still does.
    QTest::newRow("left edge at 21 stays")
        << QPoint(200, 10) << QPoint(121, 10) << QPoint(21, 100) << Qt::LeftButton;
    QTest::newRow("top edge within 20 snaps")
        << QPoint(200, 10) << QPoint(200, -70) << QPoint(100, 0) << Qt::LeftButton;
    QTest::newRow("right button drags too")
        << QPoint(200, 10) << QPoint(250, 40) << QPoint(150, 130) << Qt::RightButton;
}

void window_frame_test::dragging_the_title_snaps_to_the_work_area()
{
    QFETCH(QPoint, grab);
    QFETCH(QPoint, drop);
    QFETCH(QPoint, expected_offset);
    QFETCH(Qt::MouseButton, button);
    form_fixture fixture;
    TForm1& form = fixture.form();
    const QRect area = form.screen()->availableGeometry();
    form.move(area.topLeft() + QPoint(100, 100));
    // The expected offsets count on this start, so a platform that places the window elsewhere
    // fails here and not after the drag.
    QCOMPARE(form.pos(), area.topLeft() + QPoint(100, 100));

    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseButtonPress, grab, button,
               button);
    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseMove, drop, Qt::NoButton, button);
    // The title has moved with the window, so this local point is now elsewhere on the screen; the
    // release must end the drag without moving the window again.
    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseButtonRelease, drop, button,
               Qt::NoButton);
    QCOMPARE(form.pos(), area.topLeft() + expected_offset);
    QVERIFY(!form.frame().dragging());
}

void window_frame_test::moving_without_a_button_down_does_nothing()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const QRect area = form.screen()->availableGeometry();
    form.move(area.topLeft() + QPoint(100, 100));
    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseMove, QPoint(300, 50),
               Qt::NoButton, Qt::NoButton);
    QCOMPARE(form.pos(), area.topLeft() + QPoint(100, 100));
}

void window_frame_test::close_button_closes_the_window()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QVERIFY(form.isVisible());
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton1"), Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

void window_frame_test::frame_and_tool_bar_alone_follow_the_width()
{
    lone_panel_setup setup;
    window_frame frame(&setup.window, setup.guard);
    tool_bar bar(&setup.window);
    QVERIFY(setup.window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(setup.window.minimumSize(), QSize(550, 300));
    setup.window.resize(700, 400);
    frame.lay_out();
    bar.setGeometry(0, 20, 700, 25);
    bar.lay_out();
    QCOMPARE(find_control<QLabel>(setup.window, "Label1")->geometry(), QRect(0, 0, 700, 20));
    QCOMPARE(find_control<QLabel>(setup.window, "Label1")->text(),
             QStringLiteral(".::Zeziver::. version 0x20140724"));
    QCOMPARE(find_control<QToolButton>(bar, "SpeedButton1")->x(), 675);
    QCOMPARE(find_control<QToolButton>(bar, "SpeedButton3")->x(), 649);
    QCOMPARE(find_control<QToolButton>(bar, "AboutButton")->x(), 625);

    QSignalSpy split(&bar, &tool_bar::split_clicked);
    // A disabled button drops the click, and the spy counts just what is emitted after it was
    // made, so both steps come before the click.
    bar.set_split_enabled(true);
    QTest::mouseClick(find_control<QToolButton>(bar, "SplitButton"), Qt::LeftButton);
    QCOMPARE(split.count(), 1);
    bar.set_openers_enabled(false);
    for (const char* name : {"SpliceButton", "MultiButton", "AboutButton"})
        QVERIFY(!find_control<QToolButton>(bar, name)->isEnabled());
}

void window_frame_test::a_double_click_on_the_title_starts_a_drag_too()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const QRect area = form.screen()->availableGeometry();
    form.move(area.topLeft() + QPoint(100, 100));
    QLabel* title = find_control<QLabel>(form, "Label1");
    send_mouse(title, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    send_mouse(title, QEvent::MouseButtonRelease, QPoint(200, 10), Qt::LeftButton, Qt::NoButton);
    // Qt sends the second press of a double click as this type in place of MouseButtonPress; a
    // title that took plain presses alone would leave the window still here.
    send_mouse(title, QEvent::MouseButtonDblClick, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    send_mouse(title, QEvent::MouseMove, QPoint(250, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(form.pos(), area.topLeft() + QPoint(150, 130));
}

void window_frame_test::edges_and_corners_resize_never_below_the_minimum_data()
{
    QTest::addColumn<QString>("grip");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QRect>("expected"); // relative to the window's first place, 575 x 310
    QTest::newRow("right edge wider")
        << QStringLiteral("FrameGrip1") << QPoint(100, 0) << QRect(0, 0, 675, 310);
    // Dragging the left side by 20 takes 20 off the width, 575 to 555, and shifts x by as much, so
    // the right edge stays put.
    QTest::newRow("left edge narrower moves the left side")
        << QStringLiteral("FrameGrip0") << QPoint(20, 0) << QRect(20, 0, 555, 310);
    QTest::newRow("bottom edge never below 300")
        << QStringLiteral("FrameGrip3") << QPoint(0, -200) << QRect(0, 0, 575, 300);
    QTest::newRow("top left corner")
        << QStringLiteral("FrameGrip4") << QPoint(-30, -40) << QRect(-30, -40, 605, 350);
    QTest::newRow("bottom right corner never below 550 x 300")
        << QStringLiteral("FrameGrip7") << QPoint(-400, -400) << QRect(0, 0, 550, 300);
}

void window_frame_test::edges_and_corners_resize_never_below_the_minimum()
{
    QFETCH(QString, grip);
    QFETCH(QPoint, drag);
    QFETCH(QRect, expected);
    form_fixture fixture;
    TForm1& form = fixture.form();
    const QRect area = form.screen()->availableGeometry();
    // Far enough in for the row that drags up and left by 30 and 40 to stay inside the work area.
    const QPoint start = area.topLeft() + QPoint(200, 200);
    form.setGeometry(QRect(start, QSize(575, 310)));
    QWidget* handle = find_control<QWidget>(form, grip.toLatin1().constData());
    const QPoint at = handle->rect().center();
    send_mouse(handle, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send_mouse(handle, QEvent::MouseMove, at + drag, Qt::NoButton, Qt::LeftButton);
    send_mouse(handle, QEvent::MouseButtonRelease, at + drag, Qt::LeftButton, Qt::NoButton);
    // Polls while events are handled, since the window system may apply a new geometry late.
    QTRY_COMPARE(form.geometry(), expected.translated(start));
    // The layout follows at every size, the border and the grips with it.
    const int w = expected.width();
    const int h = expected.height();
    QCOMPARE(find_control<QLabel>(form, "Label1")->geometry(), QRect(0, 0, w, 20));
    QCOMPARE(find_control<QComboBox>(form, "DiskBox")->x(), w - 156);
    // At 550 x 300 this is x 403 and height 232: the panel touches the right edge and ends 23
    // pixels above the bottom.
    QCOMPARE(find_control<QFrame>(form, "Panel1")->geometry(), QRect(w - 147, 45, 147, h - 68));
    QCOMPARE(find_control<QWidget>(form, "FrameBorder")->geometry(), QRect(0, 0, w, h));
    // bottomRight() is the last pixel inside the rectangle, hence the - 1.
    QCOMPARE(find_control<QWidget>(form, "FrameGrip7")->geometry().bottomRight(),
             QPoint(w - 1, h - 1));
}

void window_frame_test::the_border_lies_over_everything_and_minimise_minimises()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const QImage shot = form.grab().toImage();
    const QColor border(128, 128, 128);
    // The points lie on the outermost pixels of a 575 x 310 window, so they hold for the fixture's
    // opening size and one image pixel per window pixel.
    for (const QPoint& at : {QPoint(0, 0), QPoint(300, 0), QPoint(0, 150), QPoint(574, 150),
                             QPoint(300, 309), QPoint(574, 309)})
        QCOMPARE(shot.pixelColor(at), border);
    // The border widget covers the whole window and would swallow the mouse without this. QTest
    // hands the click below straight to the button, so that click alone would not show it.
    QVERIFY(find_control<QWidget>(form, "FrameBorder")
                ->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton3"), Qt::LeftButton);
    QVERIFY(form.windowState() & Qt::WindowMinimized);
}

void window_frame_test::a_maximised_window_moves_without_snapping()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    form.showMaximized();
    QTRY_VERIFY(form.isMaximized());
    // Read after the wait, as maximising can move the window.
    const QPoint start = form.pos();
    QLabel* title = find_control<QLabel>(form, "Label1");
    // Five pixels from the work area's corner would snap back to it in a normal window.
    send_mouse(title, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton, Qt::LeftButton);
    send_mouse(title, QEvent::MouseMove, QPoint(205, 13), Qt::NoButton, Qt::LeftButton);
    send_mouse(title, QEvent::MouseButtonRelease, QPoint(205, 13), Qt::LeftButton, Qt::NoButton);
    // Less than 20 pixels on both axes, so only a move without snapping gives this offset.
    QCOMPARE(form.pos(), start + QPoint(5, 3));
}

QTEST_MAIN(window_frame_test)
#include "window_frame_test.moc"
