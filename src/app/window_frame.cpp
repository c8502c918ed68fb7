// The borderless frame: moving by the title label, edge snapping, close and minimize.
#include "app/window_frame.h"

#include "about/about_text.h"
#include "app/byte_text.h"
#include "app/control_look.h"
#include "app/error_guard.h"
#include "view/window_snap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int title_height = 20;

} // namespace

window_frame::window_frame(QWidget* window, const error_guard& guard)
    : QObject(window), window_(window), guard_(guard)
{
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    window->setMinimumSize(zeziver::minimum_window_width, zeziver::minimum_window_height);
    title_label = make_label(window, "Label1",
                             QStringLiteral(".::Zeziver::. ") + latin1_text(zeziver::version_text),
                             QRect(), colours::red, colours::black);
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setCursor(Qt::SizeAllCursor);
    title_label->installEventFilter(this);
}

void window_frame::lay_out()
{
    title_label->setGeometry(0, 0, window_->width(), title_height);
}

bool window_frame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != title_label)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        guard_.run([&] { Label1MouseDown(at); });
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        guard_.run([&] { Label1MouseMove(at); });
        return true;
    }
    case QEvent::MouseButtonRelease:
        guard_.run([&] { Label1MouseUp(); });
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void window_frame::Label1MouseDown(const QPoint& at)
{
    // Wayland lets no program place its own window: the compositor moves it instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
        window_->windowHandle() && window_->windowHandle()->startSystemMove())
        return;
    // Reached only when no system move has begun. Otherwise dragging_ stays false and any moves
    // that still arrive are ignored.
    dragging_ = true;
    grab_ = at;
}

// The title moves with the window, so the distance from grab_ is what the window still has to
// travel. Grabbed at (50, 10) with the pointer now at (57, 6), it goes 7 right and then 4 up.
void window_frame::Label1MouseMove(const QPoint& at)
{
    if (!dragging_)
        return;
    // Two position changes, each snapped, as the grabbed point follows the pointer.
    move_window_snapped(QPoint(window_->x() + (at.x() - grab_.x()), window_->y()));
    // x() is read afresh so that this step keeps whatever x the first one snapped to.
    move_window_snapped(QPoint(window_->x(), window_->y() + (at.y() - grab_.y())));
}

void window_frame::Label1MouseUp()
{
    dragging_ = false;
}

void window_frame::move_window_snapped(const QPoint& corner)
{
    if (window_->isMaximized() || !window_->screen()) {
        window_->move(corner);
        return;
    }
    // The screen is the one the window is on before this move, and its available area leaves out
    // the space of task bars and docks.
    const QRect area = window_->screen()->availableGeometry();
    const auto snapped =
        zeziver::snap_to_work_area({corner.x(), corner.y(), window_->width(), window_->height()},
                                   {area.left(), area.top(), area.width(), area.height()});
    window_->move(snapped.x, snapped.y);
}

void window_frame::minimise()
{
    window_->showMinimized();
}

void window_frame::close()
{
    window_->close();
}
