// The borderless frame: the title that moves the window, snapping to the work area's edges,
// minimise and close.
#pragma once

#include <QObject>
#include <QPoint>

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
    void Label1MouseDown(const QPoint& at);
    void Label1MouseMove(const QPoint& at);
    void Label1MouseUp();
    // Moves the window, snapping it to the work area's edges unless it is maximized.
    void move_window_snapped(const QPoint& corner);

    QWidget* window_;
    const error_guard& guard_;
    QLabel* title_label;
    bool dragging_ = false;
    // Where the button went down, in the title's coordinates.
    QPoint grab_;
};
