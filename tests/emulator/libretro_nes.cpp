// The libretro frontend: dlopen, the callbacks, the frame kept as 0xRRGGBB pixels.
#include "emulator/libretro_nes.h"

#include <libretro-common/libretro.h>

#include <dlfcn.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace zeziver::testing {

// Loads a libretro core from a shared library, runs it frame by frame with chosen buttons held,
// and gives the last picture as a hash or a PNG. The callbacks take no user pointer, so they and
// the class meet in one file-level state: run stores the buttons there, on_input_state reads them,
// and on_video leaves the converted frame. Two instances would overwrite each other's buttons and
// picture, so use one at a time. The constructor looks up the functions and installs the
// callbacks; a game must be loaded before run.
struct libretro_nes::core_functions {
    decltype(&retro_init) init;
    decltype(&retro_deinit) deinit;
    decltype(&retro_set_environment) set_environment;
    decltype(&retro_set_video_refresh) set_video_refresh;
    decltype(&retro_set_audio_sample) set_audio_sample;
    decltype(&retro_set_audio_sample_batch) set_audio_sample_batch;
    decltype(&retro_set_input_poll) set_input_poll;
    decltype(&retro_set_input_state) set_input_state;
    decltype(&retro_load_game) load_game;
    decltype(&retro_unload_game) unload_game;
    decltype(&retro_run) run;
    decltype(&retro_set_controller_port_device) set_controller_port_device;
};

namespace {

// What the callbacks see: the one core of the process.
struct frontend_state {
    // The format libretro assumes until the core asks for another through on_environment.
    retro_pixel_format format = RETRO_PIXEL_FORMAT_0RGB1555;
    // Bit n is the joypad button with libretro id n.
    unsigned buttons = 0;
    unsigned width = 0;
    unsigned height = 0;
    // Rows from top to bottom, width pixels each, with no padding between them.
    std::vector<std::uint32_t> frame; // 0xRRGGBB
};
frontend_state state;

// Brings one pixel of the core's current format to 0xRRGGBB. memcpy reads it without asking for
// alignment.
std::uint32_t rgb_of(const unsigned char* pixel)
{
    switch (state.format) {
    case RETRO_PIXEL_FORMAT_XRGB8888: {
        std::uint32_t value;
        std::memcpy(&value, pixel, sizeof value);
        // The top byte is unused in this format and may hold anything, so it is masked off to keep
        // hashes stable.
        return value & 0xFFFFFFu;
    }
    case RETRO_PIXEL_FORMAT_RGB565: {
        std::uint16_t value;
        std::memcpy(&value, pixel, sizeof value);
        const unsigned r = (value >> 11) & 31u, g = (value >> 5) & 63u, b = value & 31u;
        // Each channel moves to the top of its byte and the low bits stay zero: white, FFFFh,
        // becomes F8FCF8h, not FFFFFFh.
        return (r << 19) | (g << 10) | (b << 3);
    }
    default: {
        std::uint16_t value;
        std::memcpy(&value, pixel, sizeof value);
        const unsigned r = (value >> 10) & 31u, g = (value >> 5) & 31u, b = value & 31u;
        // Green has five bits here, so it shifts by 11 instead of 10, and white becomes F8F8F8h.
        return (r << 19) | (g << 11) | (b << 3);
    }
    }
}

void on_video(const void* data, unsigned width, unsigned height, std::size_t pitch)
{
    // A null frame repeats the last one.
    if (!data)
        return;
    const std::size_t bytes_per_pixel = state.format == RETRO_PIXEL_FORMAT_XRGB8888 ? 4 : 2;
    state.width = width;
    state.height = height;
    state.frame.resize(static_cast<std::size_t>(width) * height);
    // pitch is the distance in bytes between row starts and can exceed width * bytes_per_pixel, so
    // rows are found by pitch and the padding is dropped.
    const auto* rows = static_cast<const unsigned char*>(data);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x)
            state.frame[static_cast<std::size_t>(y) * width + x] =
                rgb_of(rows + y * pitch + x * bytes_per_pixel);
}

bool on_environment(unsigned command, void* data)
{
    if (command == RETRO_ENVIRONMENT_SET_PIXEL_FORMAT) {
        state.format = *static_cast<const retro_pixel_format*>(data);
        return true;
    }
    // Nestopia refuses a game without a system folder; one without files keeps its own
    // database and palette.
    if (command == RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY ||
        command == RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY) {
        *static_cast<const char**>(data) = "/nonexistent";
        return true;
    }
    // False tells the core that the request is not supported.
    return false;
}

void on_audio_sample(std::int16_t, std::int16_t) {}
std::size_t on_audio_batch(const std::int16_t*, std::size_t frames)
{
    // Reports the whole batch as taken, though the sound is dropped.
    return frames;
}
// Nothing to poll: run sets the buttons before the first frame and they hold until the last.
void on_input_poll() {}
std::int16_t on_input_state(unsigned port, unsigned device, unsigned, unsigned id)
{
    // The id check also keeps the shift below in range. With buttons at 8, id 3 reads 1 and the
    // others read 0.
    if (port != 0 || device != RETRO_DEVICE_JOYPAD || id >= 16)
        return 0;
    return (state.buttons >> id) & 1u;
}

// Looks up one core function by name and throws if it is absent, so no null pointer gets into the
// table.
template <typename Function> Function symbol(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("libretro core lacks ") + name);
    return reinterpret_cast<Function>(address);
}

} // namespace

libretro_nes::libretro_nes(const std::string& core_path)
{
    // RTLD_NOW makes an unresolved function fail here and not in the middle of a run; RTLD_LOCAL
    // keeps the core's names from other libraries.
    library_ = dlopen(core_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(std::string("cannot load the libretro core: ") + dlerror());
    // The unique_ptr frees the table if a lookup throws; after release the destructor deletes it.
    auto functions = std::make_unique<core_functions>();
    functions->init = symbol<decltype(functions->init)>(library_, "retro_init");
    functions->deinit = symbol<decltype(functions->deinit)>(library_, "retro_deinit");
    functions->set_environment =
        symbol<decltype(functions->set_environment)>(library_, "retro_set_environment");
    functions->set_video_refresh =
        symbol<decltype(functions->set_video_refresh)>(library_, "retro_set_video_refresh");
    functions->set_audio_sample =
        symbol<decltype(functions->set_audio_sample)>(library_, "retro_set_audio_sample");
    functions->set_audio_sample_batch = symbol<decltype(functions->set_audio_sample_batch)>(
        library_, "retro_set_audio_sample_batch");
    functions->set_input_poll =
        symbol<decltype(functions->set_input_poll)>(library_, "retro_set_input_poll");
    functions->set_input_state =
        symbol<decltype(functions->set_input_state)>(library_, "retro_set_input_state");
    functions->load_game = symbol<decltype(functions->load_game)>(library_, "retro_load_game");
    functions->unload_game =
        symbol<decltype(functions->unload_game)>(library_, "retro_unload_game");
    functions->run = symbol<decltype(functions->run)>(library_, "retro_run");
    functions->set_controller_port_device = symbol<decltype(functions->set_controller_port_device)>(
        library_, "retro_set_controller_port_device");
    core_ = functions.release();
    // The environment callback must be in place before init, as libretro requires; the others must
    // be there before the first run.
    core_->set_environment(on_environment);
    core_->init();
    core_->set_video_refresh(on_video);
    core_->set_audio_sample(on_audio_sample);
    core_->set_audio_sample_batch(on_audio_batch);
    core_->set_input_poll(on_input_poll);
    core_->set_input_state(on_input_state);
}

libretro_nes::~libretro_nes()
{
    if (loaded_)
        core_->unload_game();
    // deinit is code inside the library, so dlclose has to come last.
    core_->deinit();
    delete core_;
    dlclose(library_);
}

void libretro_nes::load(const std::string& rom)
{
    if (loaded_)
        core_->unload_game();
    // Cleared before the attempt, so that after a refused ROM neither the next load nor the
    // destructor unloads a game that is not there.
    loaded_ = false;
    state.frame.clear();
    state.buttons = 0;
    retro_game_info game{};
    // Only a name for the core to see; the contents come from memory through data and size.
    game.path = "game.nes";
    game.data = rom.data();
    game.size = rom.size();
    if (!core_->load_game(&game))
        throw std::runtime_error("the libretro core refused the ROM");
    loaded_ = true;
    // A core plugs no controller in until told.
    core_->set_controller_port_device(0, RETRO_DEVICE_JOYPAD);
}

void libretro_nes::run(int frames, unsigned buttons)
{
    state.buttons = buttons;
    for (int i = 0; i < frames; ++i)
        core_->run();
    // Buttons are released after the last frame, so they do not carry over.
    state.buttons = 0;
}

// Holds the button for three frames, then runs three more with run's default buttons, so that two
// presses in a row can be told apart.
void libretro_nes::press(unsigned button)
{
    run(3, button);
    run(3);
}

// 64-bit FNV-1a over three bytes per pixel: blue, green, red. Shifting the bytes out gives the
// same hash on machines of either byte order. With no frame yet it returns the starting value.
std::uint64_t libretro_nes::frame_hash() const
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const std::uint32_t pixel : state.frame)
        for (int shift = 0; shift < 24; shift += 8) {
            hash ^= (pixel >> shift) & 0xFFu;
            hash *= 0x100000001b3u;
        }
    return hash;
}

void libretro_nes::save_frame_png(const std::string& path) const
{
    // Closes the file on every way out, the throws included.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         std::fclose);
    if (!file)
        throw std::runtime_error("cannot create " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, state.width, state.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<std::size_t>(state.width) * 3);
    for (unsigned y = 0; y < state.height; ++y) {
        for (unsigned x = 0; x < state.width; ++x) {
            const std::uint32_t pixel = state.frame[static_cast<std::size_t>(y) * state.width + x];
            // PNG wants red first: pixel 123456h is stored as 12h, 34h, 56h, each cast keeping the
            // low eight bits.
            row[x * 3] = static_cast<unsigned char>(pixel >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace zeziver::testing
