// A small libretro frontend of our own: it loads Debian's Nestopia core, runs a ROM frame by
// frame with the buttons a test holds, and gives the last frame as a hash or a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeziver::testing {

// Where Debian's libretro-nestopia puts its core.
inline constexpr const char* nestopia_core_path =
    "/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so";

// Buttons of controller 1, as bits of libretro's joypad ids.
enum nes_button : unsigned {
    button_select = 1u << 2,
    button_start = 1u << 3,
    button_up = 1u << 4,
    button_down = 1u << 5,
};

// One core per process: libretro calls back through plain functions without a context.
class libretro_nes {
  public:
    explicit libretro_nes(const std::string& core_path = nestopia_core_path);
    ~libretro_nes();
    libretro_nes(const libretro_nes&) = delete;
    libretro_nes& operator=(const libretro_nes&) = delete;

    // Powers the console on with this ROM file's bytes (header included).
    void load(const std::string& rom);
    // Runs frames with the buttons held.
    void run(int frames, unsigned buttons = 0);
    // Presses and releases a button the way a player does, a few frames each.
    void press(unsigned button);

    // FNV-1a of the last frame's pixels as 0xRRGGBB, row by row.
    std::uint64_t frame_hash() const;
    void save_frame_png(const std::string& path) const;

  private:
    struct core_functions;
    void* library_ = nullptr;
    core_functions* core_ = nullptr;
    bool loaded_ = false;
};

} // namespace zeziver::testing
