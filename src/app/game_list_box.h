// The Multi panel's game list: a list that reports clicks, released keys and the pointer.
#pragma once

#include <QListWidget>

class game_list_box : public QListWidget {
    Q_OBJECT

  public:
    explicit game_list_box(QWidget* parent = nullptr);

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
