// Row drawing of the file list.
#include "app/browser/file_row_delegate.h"

#include "app/browser/folder_list_model.h"
#include "platform/paths.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QColor file_row_delegate::row_background(int row)
{
    return row % 2 == 0 ? QColor(0, 0, 0) : QColor(4, 4, 4);
}

QColor file_row_delegate::row_text_colour(const QModelIndex& index)
{
    const QByteArray name = index.data(folder_list_model::raw_name_role).toByteArray();
    // The extension decides first, so a folder named like a ROM is green too.
    if (zeziver::has_nes_extension(name.toStdString()))
        return {0, 128, 0};
    if (index.data(folder_list_model::is_folder_role).toBool())
        return {0, 128, 225};
    return {200, 200, 200};
}

void file_row_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    painter->save();
    painter->fillRect(option.rect, row_background(index.row()));
    painter->setFont(option.font);
    painter->setPen(row_text_colour(index));
    // One line from the row's top-left corner, no margin; a newline in a name shows as a
    // blank instead of breaking the row.
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    // The selection has no colour of its own: a dotted rectangle marks the focused row. It is
    // one device pixel wide and lies inside the row at any scale: a line reaching into the
    // next row would stay behind there when the focus moves, as only the rows the focus left
    // and reached are drawn again.
    if (option.state & QStyle::State_HasFocus) {
        painter->setClipRect(option.rect);
        painter->setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
        const qreal half_pixel = 0.5 / painter->device()->devicePixelRatioF();
        painter->drawRect(
            QRectF(option.rect).adjusted(half_pixel, half_pixel, -half_pixel, -half_pixel));
    }
    painter->restore();
}

QSize file_row_delegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    return {option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()),
            row_height};
}

bool file_row_delegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                  const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Only a name cut by the list's right edge needs its whole text shown.
    const QString name = index.data(Qt::DisplayRole).toString();
    const int room = view->viewport()->width() - option.rect.x();
    if (QFontMetrics(option.font).horizontalAdvance(name) > room)
        QToolTip::showText(event->globalPos(), name, view->viewport(), option.rect);
    else
        QToolTip::hideText();
    return true;
}
