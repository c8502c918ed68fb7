// The multigame build: every game's data read once and repeated across its slots.
#include "tools/multigame_build.h"

#include "header/ines_header.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/refusal.h"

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
    image_writer(output_set& images, const std::string& path)
        : images_(images), file_(images.add(path)), buffer_(block_bytes)
    {
    }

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

  private:
    static constexpr std::size_t block_bytes = std::size_t{1} << 20;

    void flush()
    {
        images_.write_all(file_, buffer_.data(), used_);
        used_ = 0;
    }

    output_set& images_;
    output_file& file_;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
};

[[noreturn]] void throw_changed_game(const std::string& path, const char* what)
{
    throw refusal("\"", path, std::string("\" changed since it was added: ") + what);
}

// Fills the slot with the data repeated, the last copy cut at the slot's end: every slot
// has the same size, so slot i starts at i x slot size as the cartridge's banking expects.
void fill_slot(image_writer& image, const unsigned char* data, int size_kb, int slot_kb)
{
    const auto size = static_cast<std::size_t>(size_kb) * kb;
    const auto slot = static_cast<std::size_t>(slot_kb) * kb;
    for (std::size_t filled = 0; filled < slot; filled += size)
        image.append(data, std::min(size, slot - filled));
}

// Reads every game's header and checks that the game still fits its slots and that its file
// holds the data its header gives, before any image is begun.
std::vector<NES_class> check_games(const multigame_state& state)
{
    std::vector<NES_class> headers;
    headers.reserve(state.games.size());
    for (const std::string& game : state.games) {
        const NES_class header = read_ines_header(game);
        if (const std::string reason = unusable_game_reason(header); !reason.empty())
            throw_changed_game(game, reason.c_str());
        // A game larger than its slot would not fit it, and the next games would move.
        if (header.prg_kb > multigame_slot_kb(state, chip_list::prg))
            throw_changed_game(game, "its PRG ROM no longer fits its slot");
        if (state.chr_image && header.chr_kb > multigame_slot_kb(state, chip_list::chr))
            throw_changed_game(game, "its CHR ROM no longer fits its slot");
        checked_file file = checked_file::open_existing(game);
        const std::int64_t file_bytes = file.size();
        file.close();
        if (file_bytes < prg_offset(header) + header.prg_bytes + header.chr_bytes)
            throw refusal("\"", game, "\" is shorter than its header says");
        headers.push_back(header);
    }
    return headers;
}

} // namespace

int multigame_build_total_kb(const multigame_state& state)
{
    const int chr_slot_kb = state.chr_image ? multigame_slot_kb(state, chip_list::chr) : 0;
    const int prg_slot_kb = multigame_slot_kb(state, chip_list::prg);
    return (chr_slot_kb + prg_slot_kb) * static_cast<int>(state.games.size());
}

std::vector<std::string> build_multigame(const multigame_state& state, const std::string& folder,
                                         const build_progress& progress)
{
    if (state.games.empty())
        throw refusal("The game list is empty, there is nothing to build");
    const std::vector<NES_class> headers = check_games(state);
    const int prg_slot_kb = multigame_slot_kb(state, chip_list::prg);
    const int chr_slot_kb = multigame_slot_kb(state, chip_list::chr);

    // The images go to temporary files renamed at the end, so a game that carries an output
    // name is read whole before its name is taken. They are replaced as a set, so that
    // neither a full disk nor an image name that cannot be replaced leaves one new image
    // beside an old or missing other one.
    std::vector<std::string> written{join_path(folder, std::string(multi_prg_name))};
    if (state.chr_image)
        written.push_back(join_path(folder, std::string(multi_chr_name)));
    output_set images;
    image_writer prg_image(images, written.front());
    std::optional<image_writer> chr_image;
    if (state.chr_image)
        chr_image.emplace(images, written.back());

    std::vector<unsigned char> data;
    int done_kb = 0;
    for (std::size_t i = 0; i < state.games.size(); ++i) {
        const NES_class& game = headers[i];
        const int chr_kb = chr_image ? game.chr_kb : 0;
        checked_file file = checked_file::open_existing(state.games[i]);
        file.seek(prg_offset(game));
        data.resize(static_cast<std::size_t>(game.prg_kb + chr_kb) * kb);
        file.read_exact(data.data(), data.size());
        file.close();

        fill_slot(prg_image, data.data(), game.prg_kb, prg_slot_kb);
        done_kb += prg_slot_kb;
        if (chr_image) {
            if (chr_kb > 0) {
                const unsigned char* chr = data.data() + static_cast<std::size_t>(game.prg_kb) * kb;
                fill_slot(*chr_image, chr, chr_kb, chr_slot_kb);
            } else {
                chr_image->append(nullptr, static_cast<std::size_t>(chr_slot_kb) * kb);
            }
            done_kb += chr_slot_kb;
        }
        if (progress)
            progress(done_kb);
    }
    prg_image.finish();
    if (chr_image)
        chr_image->finish();
    images.commit();
    return written;
}

} // namespace zeziver
