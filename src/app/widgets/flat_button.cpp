// Keyboard use of the window's buttons.
#include "app/widgets/flat_button.h"

#include <QKeyEvent>
#include <QPainter>

flat_button::flat_button(QWidget* parent) : QToolButton(parent)
{
    // Tab only: a click leaves the focus where the user works, in the list or a field.
    setFocusPolicy(Qt::TabFocus);
}

void flat_button::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void flat_button::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    // A dotted line in the caption's colour: the style's own mark is lost on the dark panels.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
