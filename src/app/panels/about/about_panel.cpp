// The About panel: its text, the tanks driving under it, and the timer that also runs the
// information panel's title wave.
#include "app/panels/about/about_panel.h"

#include "about/about_text.h"
#include "about/tank_sprite.h"
#include "app/widgets/byte_text.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"

#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTimer>
#include <QToolButton>

#include <random>

namespace {

// At 50 ms there are 20 steps a second. The tanks and whatever listens to ticked() share this
// pace, so another value changes the speed of both.
constexpr int timer_interval_ms = 50;

// The sprite of a direction and frame, black left transparent.
QPixmap tank_pixmap(int dir, bool frame)
{
    const zeziver::tank_sprite sprite = zeziver::make_tank_sprite(dir, frame);
    QImage image(zeziver::tank_sprite_size, zeziver::tank_sprite_size, QImage::Format_ARGB32);
    // QImage leaves new pixels uninitialised, and the loop below writes only those with a colour
    // index other than 0, so the background has to be cleared first.
    image.fill(Qt::transparent);
    for (int row = 0; row < zeziver::tank_sprite_size; ++row)
        for (int column = 0; column < zeziver::tank_sprite_size; ++column)
            if (const auto index = sprite[row][column]) {
                // The sprite is indexed row first, while setPixelColor takes x first, which is the
                // column.
                image.setPixelColor(column, row, to_qcolor(zeziver::tank_colours[index]));
            }
    return QPixmap::fromImage(image);
}

QLabel* make_tank_image(QWidget* parent, const char* name, const QRect& place)
{
    auto* image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(place);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QLabel* make_about_label(QWidget* parent, const char* name, const QPoint& at, const QColor& colour)
{
    QLabel* label = make_label(parent, name, latin1_text(zeziver::about_text),
                               QRect(at, QSize(329, 145)), colour);
    label->setWordWrap(true);
    label->setFont(small_font(18));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

about_panel::about_panel(QWidget* window, const error_guard& guard, panel_host& host)
    : group_box(window, QStringLiteral("About")), guard_(guard), host_(host)
{
    dress_tool_panel(this, "AboutBox", QSize(361, 193), colours::black);
    close_button = make_flat_button(this, "SpeedButton15", QStringLiteral("X"),
                                    QRect(344, 8, 15, 17), colours::red);
    set_close_button(close_button);
    // The tanks drive inside the border line, which they would otherwise cross on their way
    // in and out, and never over the X.
    const int border_top = fontMetrics().height() / 2;
    tank_field = new QWidget(this);
    tank_field->setObjectName(QStringLiteral("tank_field"));
    tank_field->setGeometry(rect());
    tank_field->setAttribute(Qt::WA_TransparentForMouseEvents);
    // For a panel of 361 by 193 and a border_top of 8, the first region covers x 1 to 359 and y 9
    // to 191, one pixel inside the border line. The mask is worked out once, so it does not follow
    // a later resize of the panel or move of the X.
    tank_field->setMask(QRegion(1, border_top + 1, width() - 2, height() - border_top - 2) -
                        QRegion(close_button->geometry()));
    tank_images = {make_tank_image(tank_field, "Image1", QRect(16, 80, 13, 13)),
                   make_tank_image(tank_field, "Image2", QRect(8, 104, 16, 16)),
                   make_tank_image(tank_field, "Image3", QRect(8, 72, 16, 16)),
                   make_tank_image(tank_field, "Image4", QRect(8, 168, 16, 16))};
    // Siblings made later lie on top: the grey text, one pixel right of and below the maroon one,
    // comes first to serve as its shadow, and both come after tank_field so that the tanks pass
    // behind the text.
    make_about_label(this, "Label24", QPoint(17, 33), colours::grey);
    make_about_label(this, "Label25", QPoint(16, 32), colours::maroon);
    // Drawn once here, so that a timer step only picks a pixmap. The index runs from 0 to 3 * 2 +
    // 1 = 7.
    for (int dir = 0; dir < 4; ++dir)
        for (const bool frame : {false, true})
            tank_sprites[static_cast<std::size_t>(dir * 2 + (frame ? 1 : 0))] =
                tank_pixmap(dir, frame);

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(timer_interval_ms);

    guard_.connect(close_button, &QToolButton::clicked, this, &about_panel::SpeedButton15Click);
    guard_.connect(timer, &QTimer::timeout, this, &about_panel::Timer1Timer);
    timer->start();
}

zeziver::random_source about_panel::tank_random()
{
    // Both bounds are inclusive: k = 4 gives 0 to 3, and k must be at least 1. The function holds
    // this, so it must not outlive the panel.
    return
        [this](int k) { return std::uniform_int_distribution<int>(0, k - 1)(state.random_engine); };
}

void about_panel::open()
{
    const auto random = tank_random();
    for (auto& tank : state.tanks)
        zeziver::spawn_tank(tank, random);
    host_.open_panel(this);
}

void about_panel::SpeedButton15Click()
{
    // Once the panel is hidden, Timer1Timer leaves state.tanks alone, and open() spawns them anew,
    // so only the images need moving here.
    host_.close_panel(this);
    // Out of sight until their next step.
    for (QLabel* image : tank_images)
        image->move(zeziver::tank_hidden_x, image->y());
}

void about_panel::Timer1Timer()
{
    if (isVisible()) {
        const auto random = tank_random();
        for (std::size_t i = 0; i < state.tanks.size(); ++i) {
            const auto view = zeziver::move_tank(state.tanks[i], random);
            if (!view)
                continue;
            tank_images[i]->setPixmap(
                tank_sprites[static_cast<std::size_t>(view->dir * 2 + (view->frame ? 1 : 0))]);
            tank_images[i]->move(view->x, view->y);
        }
    }
    // Raised outside the visibility test, so the listeners go on stepping while this panel is
    // closed.
    emit ticked();
}
