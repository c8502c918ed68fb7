// The multigame build: every game's data read once and repeated across its slots.
#include "tools/multigame_build.h"

#include "header/ines_header.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "tools/menu_program.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace zeziver {

namespace {

constexpr std::size_t kb = 1024;

// An image that gathers its slots into large blocks: a small game repeated across a big
// slot then costs a few large writes instead of one write per copy. Without a file it only
// keeps what it is given; a playable ROM keeps its images whole (the board's chips bound
// them to 2 MB and 1 MB) to write them after its header.
class image_writer {
  public:
    image_writer(output_set* images, const std::string& path, bool keep)
        : images_(images), file_(images ? &images->add(path) : nullptr), keep_(keep),
          buffer_(images ? block_bytes : 0)
    {
    }

    // Appends size bytes of data, or size zero bytes when data is null.
    void append(const unsigned char* data, std::size_t size)
    {
        if (keep_) {
            if (data)
                kept_.insert(kept_.end(), data, data + size);
            else
                kept_.resize(kept_.size() + size, 0);
        }
        written_ += size;
        if (!file_)
            return;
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

    // Zero bytes up to the chip's size.
    void pad_to(std::size_t bytes)
    {
        if (written_ < bytes)
            append(nullptr, bytes - written_);
    }

    // Writes what is still gathered; a full disk shows here.
    void finish()
    {
        if (file_)
            flush();
    }

    const std::vector<unsigned char>& kept() const { return kept_; }

  private:
    static constexpr std::size_t block_bytes = std::size_t{1} << 20;

    void flush()
    {
        images_->write_all(*file_, buffer_.data(), used_);
        used_ = 0;
    }

    output_set* images_;
    output_file* file_;
    bool keep_;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
    std::size_t written_ = 0;
    std::vector<unsigned char> kept_;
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
        if ((state.chr_image || state.playable) &&
            header.chr_kb > multigame_slot_kb(state, chip_list::chr))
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
    const bool chr = state.chr_image || state.playable;
    const int chr_slot_kb = chr ? multigame_slot_kb(state, chip_list::chr) : 0;
    const int prg_slot_kb = multigame_slot_kb(state, chip_list::prg);
    return (chr_slot_kb + prg_slot_kb) * multigame_slot_count(state);
}

std::vector<std::string> build_multigame(const multigame_state& state, const std::string& folder,
                                         const build_progress& progress)
{
    multigame_outputs outputs{folder, {}};
    if (state.playable)
        outputs.cart_path = join_path(folder, std::string(multi_cart_name));
    return build_multigame(state, outputs, progress);
}

std::vector<std::string> build_multigame(const multigame_state& state,
                                         const multigame_outputs& outputs,
                                         const build_progress& progress)
{
    if (state.games.empty())
        throw refusal("The game list is empty, there is nothing to build");
    const std::vector<NES_class> headers = check_games(state);
    std::optional<multicart_plan> plan;
    if (state.playable)
        plan = plan_multicart(state, headers);
    const int prg_slot_kb = multigame_slot_kb(state, chip_list::prg);
    const int chr_slot_kb = multigame_slot_kb(state, chip_list::chr);
    const bool images_wanted = !outputs.image_folder.empty();
    const bool chr_wanted = state.chr_image || plan;

    // The images go to temporary files renamed at the end, so a game that carries an output
    // name is read whole before its name is taken. They are replaced as a set, so that
    // neither a full disk nor an image name that cannot be replaced leaves one new image
    // beside an old or missing other one.
    std::vector<std::string> written;
    output_set files;
    std::optional<image_writer> prg_image;
    std::optional<image_writer> chr_image;
    const bool keep = plan.has_value();
    if (images_wanted) {
        written.push_back(join_path(outputs.image_folder, std::string(multi_prg_name)));
        prg_image.emplace(&files, written.back(), keep);
    } else {
        prg_image.emplace(nullptr, std::string(), keep);
    }
    if (images_wanted && state.chr_image) {
        written.push_back(join_path(outputs.image_folder, std::string(multi_chr_name)));
        chr_image.emplace(&files, written.back(), keep);
    } else if (chr_wanted) {
        chr_image.emplace(nullptr, std::string(), keep);
    }

    int done_kb = 0;
    auto fill_slots = [&](const unsigned char* prg, int prg_kb, const unsigned char* chr,
                          int chr_kb) {
        fill_slot(*prg_image, prg, prg_kb, prg_slot_kb);
        done_kb += prg_slot_kb;
        if (chr_image) {
            if (chr_kb > 0)
                fill_slot(*chr_image, chr, chr_kb, chr_slot_kb);
            else
                chr_image->append(nullptr, static_cast<std::size_t>(chr_slot_kb) * kb);
            done_kb += chr_slot_kb;
        }
        if (progress)
            progress(done_kb);
    };
    if (plan) {
        const std::vector<unsigned char> menu = cart_menu(*plan);
        fill_slots(menu.data(), static_cast<int>(menu_prg_bytes / kb), menu.data() + menu_prg_bytes,
                   static_cast<int>(menu_chr_bytes / kb));
    }
    std::vector<unsigned char> data;
    for (std::size_t i = 0; i < state.games.size(); ++i) {
        const NES_class& game = headers[i];
        const int chr_kb = chr_image ? game.chr_kb : 0;
        checked_file file = checked_file::open_existing(state.games[i]);
        file.seek(prg_offset(game));
        data.resize(static_cast<std::size_t>(game.prg_kb + chr_kb) * kb);
        file.read_exact(data.data(), data.size());
        file.close();
        fill_slots(data.data(), game.prg_kb,
                   data.data() + static_cast<std::size_t>(game.prg_kb) * kb, chr_kb);
    }
    if (plan) {
        prg_image->pad_to(static_cast<std::size_t>(plan->prg_chip_kb) * kb);
        chr_image->pad_to(static_cast<std::size_t>(plan->chr_chip_kb) * kb);
    }
    prg_image->finish();
    if (chr_image)
        chr_image->finish();
    if (plan) {
        written.push_back(outputs.cart_path);
        output_file& rom = files.add(outputs.cart_path);
        const std::array<unsigned char, 16> header = cart_header(*plan);
        files.write_all(rom, header.data(), header.size());
        files.write_all(rom, prg_image->kept().data(), prg_image->kept().size());
        files.write_all(rom, chr_image->kept().data(), chr_image->kept().size());
    }
    files.commit();
    return written;
}

} // namespace zeziver
