// The multigame build: every game's data read once and repeated across its slots.
#include "tools/multigame_build.h"

#include "header/ines_header.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace zeziver {

namespace {

constexpr std::size_t kb = 1024;

// An image that gathers its slots into large blocks: a small game repeated across a big
// slot then costs a few large writes instead of one write per copy.
class image_writer {
  public:
    explicit image_writer(const std::string& path) : file_(path), buffer_(block_bytes) {}

    // Appends size bytes of data, or size zero bytes when data is null.
    void append(const unsigned char* data, std::size_t size)
    {
        while (size > 0) {
            const std::size_t chunk = std::min(size, block_bytes - used_);
            if (data) {
                std::memcpy(buffer_.data() + used_, data, chunk);
                data += chunk;
            } else {
                std::memset(buffer_.data() + used_, 0, chunk);
            }
            used_ += chunk;
            size -= chunk;
            if (used_ == block_bytes)
                flush();
        }
    }

    // Writes what is still gathered; a full disk shows here.
    void finish() { flush(); }

    void commit() { file_.commit(); }
    output_file& file() { return file_; }

  private:
    static constexpr std::size_t block_bytes = std::size_t{1} << 20;

    void flush()
    {
        file_.write_all(buffer_.data(), used_);
        used_ = 0;
    }

    output_file file_;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
};

[[noreturn]] void throw_changed_game(const std::string& path, const char* what)
{
    std::string text = quoted_name(path);
    text += " changed since it was added: ";
    text += what;
    throw multigame_error(text);
}

// Writes the data as many whole times as the slot holds; returns the KB written.
int fill_slot(image_writer& image, const unsigned char* data, int size_kb, int slot_kb)
{
    const int copies = slot_kb / size_kb;
    for (int copy = 0; copy < copies; ++copy)
        image.append(data, static_cast<std::size_t>(size_kb) * kb);
    return copies * size_kb;
}

} // namespace

int multigame_build_total_kb(const multigame_state& state)
{
    const int chr_slot_kb = state.chr_image ? state.max_chr_kb * state.chr_slot_factor : 0;
    const int prg_slot_kb = state.max_prg_kb * state.prg_slot_factor;
    return (chr_slot_kb + prg_slot_kb) * static_cast<int>(state.games.size());
}

void build_multigame(const multigame_state& state, const std::string& folder, NES_class& nes_info,
                     std::string& rom_file, const build_progress& progress)
{
    if (state.games.empty())
        throw multigame_error("The game list is empty, there is nothing to build");
    const int prg_slot_kb = state.max_prg_kb * state.prg_slot_factor;
    const int chr_slot_kb = state.max_chr_kb * state.chr_slot_factor;

    // The images go to temporary files renamed at the end, so a game that carries an output
    // name is read whole before its name is taken.
    image_writer prg_image(join_path(folder, std::string(multi_prg_name)));
    std::optional<image_writer> chr_image;
    if (state.chr_image)
        chr_image.emplace(join_path(folder, std::string(multi_chr_name)));

    std::vector<unsigned char> data;
    int done_kb = 0;
    for (const std::string& game : state.games) {
        read_ines_header(game, nes_info, rom_file);
        const int prg_kb = nes_info.prg_kb;
        const int chr_kb = chr_image ? nes_info.chr_kb : 0;
        if (const std::string reason = unusable_game_reason(nes_info); !reason.empty())
            throw_changed_game(game, reason.c_str());
        // A game larger than its slot would get no copy at all and vanish from the image.
        if (prg_kb > prg_slot_kb)
            throw_changed_game(game, "its PRG ROM no longer fits its slot");
        if (chr_kb > chr_slot_kb)
            throw_changed_game(game, "its CHR ROM no longer fits its slot");

        checked_file file = checked_file::open_existing(game);
        file.seek(prg_offset(nes_info));
        data.resize(static_cast<std::size_t>(prg_kb + chr_kb) * kb);
        file.read_exact(data.data(), data.size());
        file.close();

        done_kb += fill_slot(prg_image, data.data(), prg_kb, prg_slot_kb);
        if (chr_image) {
            if (chr_kb > 0) {
                const unsigned char* chr = data.data() + static_cast<std::size_t>(prg_kb) * kb;
                done_kb += fill_slot(*chr_image, chr, chr_kb, chr_slot_kb);
            } else {
                chr_image->append(nullptr, static_cast<std::size_t>(chr_slot_kb) * kb);
                done_kb += chr_slot_kb;
            }
        }
        if (progress)
            progress(done_kb);
    }
    // Both images are written out before either is renamed into place, and replaced as a
    // pair, so that neither a full disk nor an image name that cannot be replaced leaves one
    // new image beside an old or missing other one.
    prg_image.finish();
    if (chr_image) {
        chr_image->finish();
        commit_together(chr_image->file(), prg_image.file());
    } else {
        prg_image.commit();
    }
}

} // namespace zeziver
