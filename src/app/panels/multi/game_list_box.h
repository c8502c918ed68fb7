// The Multi panel's game list: the games as a list model, and a list view that reports
// clicks, released keys and the pointer.
#pragma once

#include <QAbstractListModel>
#include <QListView>

#include <string>
#include <vector>

// The game paths of the multigame list, shown through the file-name codec.
class game_list_model : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    // The list changed: the view reads it again.
    void set_games(const std::vector<std::string>& games);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<std::string> games_;
};

class game_list_box : public QListView {
    Q_OBJECT

  public:
    explicit game_list_box(QWidget* parent = nullptr);

    int count() const;
    // The current row, -1 when none.
    int current_row() const;
    void set_current_row(int row);
    // The shown text of a row.
    QString text(int row) const;

  signals:
    // A left click on an entry, after the selection moved to it.
    void entry_clicked();
    // A key came up; the releases of a held key's auto-repeat are not reported.
    void key_released();
    // The pointer moved over the list (viewport coordinates).
    void pointer_moved(const QPoint& at);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
