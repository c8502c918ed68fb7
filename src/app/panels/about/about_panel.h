// The About panel: its text, the tanks driving under it, and the 50 ms timer that also steps
// the information panel's title wave.
#pragma once

#include "about/tank.h"
#include "app/panels/about/about_state.h"
#include "app/widgets/control_look.h"

#include <QPixmap>

#include <array>

class QLabel;
class QTimer;
class QToolButton;
class error_guard;
class panel_host;

class about_panel : public group_box {
    Q_OBJECT

  public:
    about_panel(QWidget* window, const error_guard& guard, panel_host& host);

    // The tanks start from the edges and the panel opens.
    void open();
    // One timer step: the tanks drive while the panel shows; then the window's other
    // animations follow (ticked).
    void Timer1Timer();

    about_state state;

  signals:
    void ticked();

  private:
    // X: the panel closed, the tanks out of sight.
    void SpeedButton15Click();
    // random(k) from the window's seeded generator.
    zeziver::random_source tank_random();

    const error_guard& guard_;
    panel_host& host_;

    QToolButton* close_button;
    // Where the tanks show: the panel inside its border line.
    QWidget* tank_field;
    // Tanks 1 to 4.
    std::array<QLabel*, zeziver::tank_count> tank_images{};
    // Sprites by direction and frame: index dir * 2 + frame.
    std::array<QPixmap, 8> tank_sprites;
    QTimer* timer;
};
