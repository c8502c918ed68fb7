// The borderless frame: dragging by the title with edge snapping, minimum size, close.
#include "app/support/form_fixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Checks the borderless window by feeding mouse events to its title label and comparing where the
// window lands. The drag test runs once per row of its data slot, with a fresh form each time: it
// puts the window 100 pixels in from the work area's corner, sends press, move and release in that
// order, and expects the plain shift of the mouse or an edge pulled to the work area.
class window_frame_test : public QObject {
    Q_OBJECT

  private slots:
    void window_has_no_system_frame_and_a_minimum_size();
    void dragging_the_title_snaps_to_the_work_area_data();
    void dragging_the_title_snaps_to_the_work_area();
    void moving_without_a_button_down_does_nothing();
    void close_button_closes_the_window();
};

namespace {

// Delivery is synchronous, so a caller can compare positions at once. sendEvent does not take the
// event over, which is why it may live on the stack.
void send_mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                Qt::MouseButtons held)
{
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
    // Qt bounds a resize by the minimum size, so both sides are raised at once.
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
    QTest::newRow("left edge at 21 stays")
        << QPoint(200, 10) << QPoint(121, 10) << QPoint(21, 100) << Qt::LeftButton;
    // The mouse goes up by 80, which puts the top edge at 20 and inside the snap range, while x
    // stays at 100.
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
    QCOMPARE(form.pos(), area.topLeft() + QPoint(100, 100));

    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseButtonPress, grab, button,
               button);
    send_mouse(find_control<QLabel>(form, "Label1"), QEvent::MouseMove, drop, Qt::NoButton, button);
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
    // With no press before it there is no grab point to measure from, so a plain hover must not
    // count as a drag.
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

// Makes main() with a QApplication. The class with Q_OBJECT is declared in a .cpp, so its moc
// output has to be included after it.
QTEST_MAIN(window_frame_test)
#include "window_frame_test.moc"
