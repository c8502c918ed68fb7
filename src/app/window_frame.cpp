// The borderless frame: moving by the title label, edge snapping, close and minimize.
#include "app/form.h"

#include "view/window_snap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

void TForm1::create_frame_controls()
{
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setMinimumSize(zeziver::minimum_window_width, zeziver::minimum_window_height);
}

void TForm1::connect_frame_controls()
{
    Label1->installEventFilter(this);
    connect_guarded(SpeedButton1, &QToolButton::clicked, &TForm1::SpeedButton1Click);
    connect_guarded(SpeedButton3, &QToolButton::clicked, &TForm1::SpeedButton3Click);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Label1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        guarded([&] { Label1MouseDown(at); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        guarded([&] { Label1MouseMove(at); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        guarded([&] { Label1MouseUp(); });
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TForm1::Label1MouseDown(const QPoint& at)
{
    // Wayland lets no program place its own window: the compositor moves it instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && windowHandle() &&
        windowHandle()->startSystemMove())
        return;
    state.title_dragging = true;
    state.drag_x = at.x();
    state.drag_y = at.y();
}

void TForm1::Label1MouseMove(const QPoint& at)
{
    if (!state.title_dragging)
        return;
    // Two position changes, each snapped, as the grabbed point follows the pointer.
    move_window_snapped(QPoint(x() + (at.x() - state.drag_x), y()));
    move_window_snapped(QPoint(x(), y() + (at.y() - state.drag_y)));
}

void TForm1::Label1MouseUp()
{
    state.title_dragging = false;
}

void TForm1::move_window_snapped(const QPoint& corner)
{
    if (isMaximized() || !screen()) {
        move(corner);
        return;
    }
    const QRect area = screen()->availableGeometry();
    const auto snapped =
        zeziver::snap_to_work_area({corner.x(), corner.y(), width(), height()},
                                   {area.left(), area.top(), area.width(), area.height()});
    move(snapped.x, snapped.y);
}

void TForm1::SpeedButton1Click()
{
    close();
}

void TForm1::SpeedButton3Click()
{
    showMinimized();
}
