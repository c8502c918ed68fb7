// The About panel's tanks and the generator they draw from.
#pragma once

#include "about/tank.h"

#include <array>
#include <chrono>
#include <random>

struct about_state {
    std::array<zeziver::tank_rec, zeziver::tank_count> tanks{};
    // Seeded from the clock at start; the tanks draw from it.
    std::mt19937 random_engine{static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count())};
};
