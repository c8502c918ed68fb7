// Drawing of the file list's rows: faint stripes, and the text coloured by kind of entry.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class file_row_delegate : public QStyledItemDelegate {
  public:
    static constexpr int row_height = 16;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Black for even rows, a barely lighter black for odd ones.
    static QColor row_background(int row);
    // ROM names green, folders blue, other files light grey.
    static QColor row_text_colour(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The whole name of a row the list's edge cuts, as a tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
