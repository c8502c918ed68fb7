// The borderless frame: moving by the title label, edge snapping, close and minimize.
#include "app/window/window_frame.h"

#include "about/about_text.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/control_look.h"
#include "app/window/error_guard.h"
#include "app/window/window_layout.h"
#include "view/window_snap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// How far into the window an edge can be grabbed, and the corners' reach along each edge.
constexpr int grip_width = 3;
// The four edge grips start and end this far from the corners, so they never overlap the corner
// grips.
constexpr int corner_reach = 12;
// Light enough to show on a dark desktop beside the window's black.
const QColor border_colour{128, 128, 128};

// The window's edges each grip moves, in grips_ order.
constexpr std::array<Qt::Edges::Int, 8> grip_edges = {
    Qt::LeftEdge,
    Qt::RightEdge,
    Qt::TopEdge,
    Qt::BottomEdge,
    Qt::TopEdge | Qt::LeftEdge,
    Qt::TopEdge | Qt::RightEdge,
    Qt::BottomEdge | Qt::LeftEdge,
    Qt::BottomEdge | Qt::RightEdge,
};

// Expects one of the combinations in grip_edges; whatever is not a single edge or a falling corner
// gets the rising diagonal.
Qt::CursorShape grip_cursor(Qt::Edges edges)
{
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
        return Qt::SizeHorCursor;
    if (edges == Qt::TopEdge || edges == Qt::BottomEdge)
        return Qt::SizeVerCursor;
    // Top left and bottom right lie on the diagonal that falls to the right, which is the one
    // SizeFDiagCursor shows.
    const bool falling =
        edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

// A one-pixel line round the window, drawn over everything and never in the mouse's way.
class window_border : public QWidget {
  public:
    explicit window_border(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("FrameBorder"));
        // The border covers the whole window, so without this it would take the clicks meant for
        // the panels beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(border_colour);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. At width 400
        // the adjusted rectangle ends on column 399, the last visible one; unadjusted, the right
        // and bottom lines would be cut off.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

window_frame::window_frame(QWidget* window, const error_guard& guard)
    : QObject(window), window_(window), guard_(guard)
{
    // Qt hides a visible window when its flags change, so a frame made after the window is shown
    // would need it shown again.
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // grip_moved reads this minimum back as its limit.
    window->setMinimumSize(zeziver::minimum_window_width, zeziver::minimum_window_height);
    title_label = make_label(window, "Label1",
                             QStringLiteral(".::Zeziver::. ") + latin1_text(zeziver::version_text),
                             QRect(), colours::red, colours::black);
    title_label->setAlignment(Qt::AlignCenter);
    title_label->setCursor(Qt::SizeAllCursor);
    title_label->installEventFilter(this);

    border_ = new window_border(window);
    // The index i ties three lists together: grips_, grip_edges and the places in lay_out. A
    // change of order in one must be made in all.
    for (std::size_t i = 0; i < grips_.size(); ++i) {
        auto* grip = new QWidget(window);
        grip->setObjectName(QStringLiteral("FrameGrip") + QString::number(i));
        grip->setCursor(grip_cursor(Qt::Edges(grip_edges[i])));
        grip->installEventFilter(this);
        grips_[i] = grip;
    }
}

// No Qt layout manages these parts, so this must run after every change of the window's size.
void window_frame::lay_out()
{
    const int w = window_->width();
    const int h = window_->height();
    title_label->setGeometry(0, 0, w, window_layout::title_height);
    border_->setGeometry(0, 0, w, h);
    // Raised first and the grips after it, so both lie above the panels and the grips end on top.
    border_->raise();
    // In a window of 400 by 300 the left grip covers y 12 to 287, and the bottom right corner grip
    // is a strip 12 wide and 3 high at (388, 297).
    const QRect places[] = {
        {0, corner_reach, grip_width, h - 2 * corner_reach},
        {w - grip_width, corner_reach, grip_width, h - 2 * corner_reach},
        {corner_reach, 0, w - 2 * corner_reach, grip_width},
        {corner_reach, h - grip_width, w - 2 * corner_reach, grip_width},
        {0, 0, corner_reach, grip_width},
        {w - corner_reach, 0, corner_reach, grip_width},
        {0, h - grip_width, corner_reach, grip_width},
        {w - corner_reach, h - grip_width, corner_reach, grip_width},
    };
    for (std::size_t i = 0; i < grips_.size(); ++i) {
        grips_[i]->setGeometry(places[i]);
        grips_[i]->raise();
    }
}

// Returning true keeps a handled mouse event from the label or grip itself; everything else goes
// on to the base class.
bool window_frame::eventFilter(QObject* watched, QEvent* event)
{
    const auto grip = std::find(grips_.begin(), grips_.end(), watched);
    if (grip != grips_.end()) {
        // Global coordinates, because a grip moves with the edge it drags and its local ones would
        // shift under the pointer. The cast holds only for mouse events, so only those cases call
        // it.
        const auto at = [event] {
            return static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        };
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            guard_.run([&] { grip_pressed(static_cast<int>(grip - grips_.begin()), at()); });
            return true;
        case QEvent::MouseMove:
            guard_.run([&] { grip_moved(at()); });
            return true;
        case QEvent::MouseButtonRelease:
            // -1 means no grip is held; grip_moved then does nothing.
            resizing_ = -1;
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
    if (watched != title_label)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // A press that completes a double click arrives as one; it starts a drag all the same.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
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
    // On Wayland, also through XWayland, the compositor moves the window; it snaps as it
    // snaps every window.
    if (zeziver::compositor_moves_window(QGuiApplication::platformName().toStdString(),
                                         qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) &&
        window_->windowHandle() && window_->windowHandle()->startSystemMove())
        return;
    // Reached only when the system did not take over the move; otherwise dragging_ stays false and
    // Label1MouseMove ignores what arrives.
    dragging_ = true;
    grab_ = at;
}

// The label moves with the window, so at minus grab_ is what the window still lacks to be under
// the pointer. Grabbed at x 50 with the pointer now at 60, a window at x 100 goes to 110. grab_
// stays fixed, so a distance held back by snapping remains in the next difference and the window
// comes free once the pointer is far enough away.
void window_frame::Label1MouseMove(const QPoint& at)
{
    if (!dragging_)
        return;
    // Two position changes, each snapped, as the grabbed point follows the pointer.
    move_window_snapped(QPoint(window_->x() + (at.x() - grab_.x()), window_->y()));
    // Reads x again, so a snap made by the first move is kept.
    move_window_snapped(QPoint(window_->x(), window_->y() + (at.y() - grab_.y())));
}

void window_frame::Label1MouseUp()
{
    dragging_ = false;
}

// Only the position is taken from the snapped result; the size stays. A maximized window, or one
// without a screen, moves unsnapped.
void window_frame::move_window_snapped(const QPoint& corner)
{
    if (window_->isMaximized() || !window_->screen()) {
        window_->move(corner);
        return;
    }
    // The available geometry leaves out task bars and docks, so the window snaps to their edges.
    const QRect area = window_->screen()->availableGeometry();
    const auto snapped =
        zeziver::snap_to_work_area({corner.x(), corner.y(), window_->width(), window_->height()},
                                   {area.left(), area.top(), area.width(), area.height()});
    window_->move(snapped.x, snapped.y);
}

void window_frame::grip_pressed(int grip, const QPoint& global)
{
    // A window manager resizes as it resizes every window; without one the frame does.
    if (window_->windowHandle() && window_->windowHandle()->startSystemResize(
                                       Qt::Edges(grip_edges[static_cast<std::size_t>(grip)])))
        return;
    // These three are the fallback's whole state, fixed until release: grip, pointer and geometry
    // at the press.
    resizing_ = grip;
    resize_from_ = global;
    resize_geometry_ = window_->geometry();
}

// Each move starts again from the geometry at the press plus the pointer's whole travel, so
// limited or missed steps don't add up. A corner grip passes through one horizontal and one
// vertical branch.
void window_frame::grip_moved(const QPoint& global)
{
    if (resizing_ < 0)
        return;
    const Qt::Edges edges(grip_edges[static_cast<std::size_t>(resizing_)]);
    const QPoint moved = global - resize_from_;
    const QSize least = window_->minimumSize();
    QRect place = resize_geometry_;
    // QRect's right() is left plus width minus 1, hence the 1 here and below. With left 100, right
    // 499 and a least width of 300, left stops at 200, so the dragged edge halts and the opposite
    // one stays put.
    if (edges & Qt::LeftEdge)
        place.setLeft(std::min(place.left() + moved.x(), place.right() + 1 - least.width()));
    if (edges & Qt::RightEdge)
        place.setRight(std::max(place.right() + moved.x(), place.left() - 1 + least.width()));
    if (edges & Qt::TopEdge)
        place.setTop(std::min(place.top() + moved.y(), place.bottom() + 1 - least.height()));
    if (edges & Qt::BottomEdge)
        place.setBottom(std::max(place.bottom() + moved.y(), place.top() - 1 + least.height()));
    // Position and size change in one call, so dragging the left or top edge does not first shift
    // the opposite one.
    window_->setGeometry(place);
}

void window_frame::minimise()
{
    window_->showMinimized();
}

// QWidget::close sends a close event first, which the window can refuse.
void window_frame::close()
{
    window_->close();
}
