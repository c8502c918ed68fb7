// The game list's model and events.
#include "app/panels/multi/game_list_box.h"

#include "app/widgets/byte_text.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Serves a flat list of game paths to a view and turns the view's mouse and key events into
// signals. Each handler lets QListView act first, so a listener reading current_row sees the
// selection already updated.
constexpr int game_row_height = 11;

} // namespace

void game_list_model::set_games(const std::vector<std::string>& games)
{
    // A reset makes the view forget its current row, so callers have to select it again
    // afterwards.
    beginResetModel();
    games_ = games;
    endResetModel();
}

int game_list_model::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a game, and games have no children.
    return parent.isValid() ? 0 : static_cast<int>(games_.size());
}

QVariant game_list_model::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return file_name_text(games_[static_cast<std::size_t>(index.row())]);
    if (role == Qt::SizeHintRole)
        return QSize(0, game_row_height);
    return {};
}

game_list_box::game_list_box(QWidget* parent) : QListView(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int game_list_box::count() const
{
    return model() ? model()->rowCount() : 0;
}

int game_list_box::current_row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void game_list_box::set_current_row(int row)
{
    const QModelIndex index = model()->index(row, 0);
    // A row of -1 or past the end yields an invalid index, which clears the current row.
    if (!index.isValid()) {
        setCurrentIndex(QModelIndex());
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QString game_list_box::text(int row) const
{
    return model()->index(row, 0).data().toString();
}

void game_list_box::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit entry_clicked();
}

void game_list_box::keyReleaseEvent(QKeyEvent* event)
{
    QListView::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit key_released();
}

void game_list_box::mouseMoveEvent(QMouseEvent* event)
{
    QListView::mouseMoveEvent(event);
    emit pointer_moved(event->position().toPoint());
}
