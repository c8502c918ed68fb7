// Paints the title wave over the information panel's title, from the current phase.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class title_wave_overlay : public QWidget {
  public:
    // Covers title and asks phase() for the wave to draw at each paint; no phase, no wave.
    title_wave_overlay(QWidget* title, std::function<std::optional<int>()> phase);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<std::optional<int>()> phase_;
};
