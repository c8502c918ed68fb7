// Mouse and key reporting of the file list.
#include "app/browser/file_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

file_list_view::file_list_view(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void file_list_view::mousePressEvent(QMouseEvent* event)
{
    button_held_ = true;
    // Only a left press on an entry moves the selection; a press on the empty part of the
    // list or with another button keeps it.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        QListView::mousePressEvent(event);
    emit mouse_pressed();
}

void file_list_view::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    emit double_clicked();
    // The second press of the double click does not move the selection: the list may
    // already show another folder.
    emit mouse_pressed();
}

void file_list_view::mouseMoveEvent(QMouseEvent* event)
{
    // A press dragged over the rows moves the selection with it: what is selected when the
    // drag stops is what the window acts on, so it is reported as a press on that row.
    const auto selected_row = [this] {
        const QModelIndex current = currentIndex();
        return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
    };
    const int before = selected_row();
    QListView::mouseMoveEvent(event);
    if (selected_row() != before)
        emit mouse_pressed();
}

void file_list_view::mouseReleaseEvent(QMouseEvent* event)
{
    button_held_ = event->buttons() != Qt::NoButton;
    QListView::mouseReleaseEvent(event);
}

void file_list_view::focusOutEvent(QFocusEvent* event)
{
    // A key let go elsewhere (a message box took the focus) never comes up here.
    pressed_key_ = 0;
    QListView::focusOutEvent(event);
}

void file_list_view::keyPressEvent(QKeyEvent* event)
{
    pressed_key_ = event->key();
    emit key_pressed(event->key(), event->modifiers());
    QListView::keyPressEvent(event);
}

void file_list_view::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && event->key() == pressed_key_) {
        pressed_key_ = 0;
        emit key_released(event->key(), event->modifiers());
    }
    QListView::keyReleaseEvent(event);
}
