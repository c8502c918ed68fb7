// The window's buttons: reached by Tab, marked while they hold the focus, pressed by Enter as
// by Space.
#pragma once

#include <QToolButton>

class flat_button : public QToolButton {
    Q_OBJECT

  public:
    explicit flat_button(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
