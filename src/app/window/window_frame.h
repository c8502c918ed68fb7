// The borderless frame: the title that moves the window, snapping to the work area's edges,
// minimise and close.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>

class QLabel;
class QWidget;
class error_guard;

class window_frame : public QObject {
    Q_OBJECT

  public:
    // Makes window frameless with its minimum size and puts the title label on it.
    window_frame(QWidget* window, const error_guard& guard);

    // The title spans the window's width.
    void lay_out();
    void minimise();
    void close();
    // A mouse button is down on the title and has not come up yet.
    bool dragging() const { return dragging_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A grip's press, move and release: the system resizes where it offers to, the frame
    // itself otherwise, never below the window's minimum size.
    void grip_pressed(int grip, const QPoint& global);
    void grip_moved(const QPoint& global);

    // A button down on the title: a drag starts from that point.
    void Label1MouseDown(const QPoint& at);
    // The pointer moved over the title: while dragging, the window follows it.
    void Label1MouseMove(const QPoint& at);
    // The button up: the drag ends.
    void Label1MouseUp();
    // Moves the window, snapping it to the work area's edges unless it is maximized.
    void move_window_snapped(const QPoint& corner);

    QWidget* window_;
    const error_guard& guard_;
    QLabel* title_label;
    // The thin border over the window's edges.
    QWidget* border_;
    // Edges and corners that resize: left, right, top, bottom, then the four corners.
    std::array<QWidget*, 8> grips_{};
    // The grip held down for a resize by the frame, -1 for none; where the pointer and the
    // window were when it went down.
    int resizing_ = -1;
    QPoint resize_from_;
    QRect resize_geometry_;
    bool dragging_ = false;
    // Where the button went down, in the title's coordinates.
    QPoint grab_;
};
