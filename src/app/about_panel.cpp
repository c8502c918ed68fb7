// The About panel: its text, the tanks driving under it, and the timer that also runs the
// information panel's title wave.
#include "app/form.h"

#include "about/about_text.h"
#include "about/tank_sprite.h"
#include "about/title_wave.h"
#include "app/control_look.h"
#include "app/title_wave_overlay.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <random>

namespace {

// The sprite of a direction and frame, black left transparent.
QPixmap tank_pixmap(int dir, bool frame)
{
    const zeziver::tank_sprite sprite = zeziver::make_tank_sprite(dir, frame);
    QImage image(zeziver::tank_sprite_size, zeziver::tank_sprite_size, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so the fill must come before the
    // loop, which skips some of them.
    image.fill(Qt::transparent);
    for (int row = 0; row < zeziver::tank_sprite_size; ++row)
        for (int column = 0; column < zeziver::tank_sprite_size; ++column)
            if (const auto index = sprite[row][column]) {
                // Only indices 1 to 3 get here; index 0 fails the test and keeps the transparent
                // fill.
                image.setPixelColor(column, row, to_qcolor(zeziver::tank_colours[index]));
            }
    return QPixmap::fromImage(image);
}

QLabel* make_tank_image(QWidget* parent, const char* name, const QRect& place)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(place);
    // The sprite is 13 pixels square but some labels are 16, so only this alignment puts its
    // corner exactly where the label is moved to.
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QLabel* make_about_label(QWidget* parent, const char* name, const QPoint& at, const QColor& colour)
{
    QLabel* label = make_label(parent, name, QString::fromLatin1(zeziver::about_text),
                               QRect(at, QSize(329, 145)), colour);
    label->setWordWrap(true);
    label->setFont(small_font(18));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

void TForm1::create_about_controls()
{
    SpeedButton15 = make_flat_button(AboutBox, "SpeedButton15", QStringLiteral("X"),
                                     QRect(344, 8, 15, 17), colours::red);
    // The order matters: picture i shows state.tanks[i] in Timer1Timer.
    tank_images = {make_tank_image(AboutBox, "Image1", QRect(16, 80, 13, 13)),
                   make_tank_image(AboutBox, "Image2", QRect(8, 104, 16, 16)),
                   make_tank_image(AboutBox, "Image3", QRect(8, 72, 16, 16)),
                   make_tank_image(AboutBox, "Image4", QRect(8, 168, 16, 16))};
    // The same text twice, the maroon copy one pixel up and left and created later, so it lies on
    // top and the grey one shows as its shadow.
    Label24 = make_about_label(AboutBox, "Label24", QPoint(17, 33), colours::grey);
    Label25 = make_about_label(AboutBox, "Label25", QPoint(16, 32), colours::maroon);
    // Slot dir * 2 + frame, the formula Timer1Timer looks up with: left (2) with the second frame
    // is slot 5.
    for (int dir = 0; dir < 4; ++dir)
        for (const bool frame : {false, true})
            tank_sprites[static_cast<std::size_t>(dir * 2 + (frame ? 1 : 0))] =
                tank_pixmap(dir, frame);

    // The flat Clear button does not hide what lies under it, so the wave goes while it shows.
    new title_wave_overlay(Label2, [this]() -> std::optional<int> {
        if (!SpeedButton5->isHidden())
            return std::nullopt;
        return state.wave_phase;
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // 20 ticks a second, so the wave's 63 phases take a little over 3 seconds.
    Timer1->setInterval(50);
}

void TForm1::connect_about_controls()
{
    connect_guarded(AboutButton, &QToolButton::clicked, &TForm1::AboutButtonClick);
    connect_guarded(SpeedButton15, &QToolButton::clicked, &TForm1::SpeedButton15Click);
    connect_guarded(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    // Runs from here on, panel open or not, because the wave needs the ticks too.
    Timer1->start();
}

zeziver::random_source TForm1::tank_random()
{
    // k must be at least 1, or the distribution's range is empty and its behaviour undefined. The
    // function captures this, so it must not outlive the form.
    return
        [this](int k) { return std::uniform_int_distribution<int>(0, k - 1)(state.random_engine); };
}

void TForm1::AboutButtonClick()
{
    const auto random = tank_random();
    // Each opening starts all tanks afresh at the edges; the pictures follow at the next tick.
    for (auto& tank : state.tanks)
        zeziver::spawn_tank(tank, random);
    open_tool_panel(AboutBox);
}

void TForm1::SpeedButton15Click()
{
    // The ticks skip a hidden panel, so pictures left in place would show at their old spots on
    // the next opening.
    close_tool_panel(AboutBox);
    // Out of sight until their next step.
    for (QLabel* image : tank_images)
        image->move(zeziver::tank_hidden_x, image->y());
}

void TForm1::Timer1Timer()
{
    if (AboutBox->isVisible()) {
        const auto random = tank_random();
        for (std::size_t i = 0; i < state.tanks.size(); ++i) {
            const auto view = zeziver::move_tank(state.tanks[i], random);
            // The tank has just left and been placed anew; its picture stays put until a later
            // step returns a view.
            if (!view)
                continue;
            tank_images[i]->setPixmap(
                tank_sprites[static_cast<std::size_t>(view->dir * 2 + (view->frame ? 1 : 0))]);
            tank_images[i]->move(view->x, view->y);
        }
    }
    // The Clear button covers the wave's corner; the wave waits for it to go.
    if (!SpeedButton5->isHidden())
        return;
    state.wave_phase = zeziver::next_wave_phase(state.wave_phase);
    // Only queues a repaint; nothing is painted inside the tick.
    Label2->update();
}
