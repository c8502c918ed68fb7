// Title wave painting.
#include "app/panels/summary/title_wave_overlay.h"

#include "about/title_wave.h"

#include <QPainter>

// Lays a see-through child over the title, deaf to the mouse, and fills the wave's red and green
// pixels one by one.
title_wave_overlay::title_wave_overlay(QWidget* title, std::function<std::optional<int>()> phase)
    : QWidget(title), phase_(std::move(phase))
{
    setObjectName(QStringLiteral("Label2Wave"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Read once, so the title needs its final size before the overlay is made.
    setGeometry(title->rect());
}

void title_wave_overlay::paintEvent(QPaintEvent*)
{
    const std::optional<int> phase = phase_();
    if (!phase)
        return;
    QPainter painter(this);
    const QColor red(255, 0, 0);
    const QColor green(0, 128, 0);
    for (const auto& pixel : zeziver::wave_pixels(*phase, width()))
        painter.fillRect(pixel.x, pixel.y, 1, 1, pixel.red ? red : green);
}
