// The game list's events.
#include "app/game_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

game_list_box::game_list_box(QWidget* parent) : QListWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, so pointer_moved would
    // miss plain hovering.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void game_list_box::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    // A release below the last row finds no item there, so nothing is reported and the panel's
    // handler does not run.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit entry_clicked();
}

void game_list_box::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit key_released();
}

void game_list_box::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    emit pointer_moved(event->position().toPoint());
}
