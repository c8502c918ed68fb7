// Clicks on labels.
#include "app/label_clicks.h"

#include <QLabel>
#include <QMouseEvent>

// Watches a label through an event filter and emits clicked when the left button is released
// inside its rectangle. A release after dragging off stays silent, and events still reach the
// label.
label_clicks::label_clicks(QLabel* label) : QObject(label)
{
    label->installEventFilter(this);
}

bool label_clicks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        auto* label = static_cast<QLabel*>(watched);
        if (release->button() == Qt::LeftButton &&
            label->rect().contains(release->position().toPoint()))
            emit clicked();
    }
    return QObject::eventFilter(watched, event);
}
