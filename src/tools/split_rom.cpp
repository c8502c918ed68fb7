// Chip images cut from an iNES ROM.
#include "tools/split_rom.h"

#include "header/nes_class.h"
#include "header/rom_size.h"
#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/refusal.h"

#include <algorithm>

namespace zeziver {

// Only the last dot counts: "a.b.nes" gives "a.b", a name without a dot stays whole, and ".nes"
// gives an empty base.
std::string split_base_name(const std::string& rom_path)
{
    std::string name = name_of(rom_path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string split_file_name(const std::string& base, const char* part, int copies)
{
    std::string name = base + "_" + part;
    // A single copy carries no label: base "game" gives "game_prg.bin" for one copy and
    // "game_prg_x4.bin" for four. is_split_piece must accept what is built here.
    if (copies != 1)
        name += "_" + copies_label(copies);
    return name + ".bin";
}

chip_choice opening_chip(chip_list list, int size_kb)
{
    return {fitting_chip(list, size_kb), 1};
}

chip_choice picked_chip(chip_list list, int row, int size_kb)
{
    // The copies are counted for the raised row, not the row picked, because split_plan refuses a
    // count below 1.
    const int raised = raise_chip(list, row, size_kb);
    return {raised, chip_copies(list, raised, size_kb)};
}

void check_splittable(const NES_class& rom)
{
    if (!has_prg_data(rom))
        throw refusal(no_prg_to_split);
    // The last row of the list is taken as the largest chip, so the list must end with it. Data of
    // exactly that size passes, and so does a CHR size of 0.
    const auto refuse_above_largest = [](const char* part, std::int64_t bytes, chip_list list) {
        const std::int64_t largest = chip_bytes(list, chip_count - 1);
        if (bytes > largest)
            throw refusal(std::string("This ROM's ") + part + " data of " + size_name(bytes) +
                          " is larger than the largest chip (" + size_name(largest) + ")");
    };
    refuse_above_largest("PRG", rom.prg_bytes, chip_list::prg);
    refuse_above_largest("CHR", rom.chr_bytes, chip_list::chr);
}

std::vector<split_part> split_plan(const split_request& request, std::int64_t rom_bytes)
{
    check_splittable(request.rom);
    const bool has_chr = request.rom.chr_bytes > 0;
    if (request.prg_copies < 1 || (has_chr && request.chr_copies < 1))
        throw refusal("The chosen chip is smaller than the data");
    // Everything before the PRG data: the header and the trainer, which no chip holds.
    const std::int64_t prg_start = prg_offset(request.rom);
    const std::int64_t prg_bytes = request.rom.prg_bytes;
    const std::int64_t chr_start = prg_start + prg_bytes;
    const std::int64_t data_end = chr_start + request.rom.chr_bytes;
    // This runs before any output is begun. With a 16-byte header, 32768 bytes of PRG and 8192 of
    // CHR, data_end is 40976: a shorter file fails here, one of 40976 has no rest, and one of
    // 41104 gets a rest part of 128 bytes.
    if (rom_bytes < data_end)
        throw io_error(read_beyond_end);

    const std::string base = split_base_name(request.rom_path);
    const auto in_output = [&](const char* part, int copies) {
        return join_path(request.output_folder, split_file_name(base, part, copies));
    };
    std::vector<split_part> plan;
    if (request.write_header)
        plan.push_back({join_path(request.output_folder, base + "_hdr.bin"), 0, prg_start, 1});
    plan.push_back(
        {in_output("prg", request.prg_copies), prg_start, prg_bytes, request.prg_copies});
    if (has_chr)
        plan.push_back({in_output("chr", request.chr_copies), chr_start, request.rom.chr_bytes,
                        request.chr_copies});
    if (rom_bytes > data_end)
        plan.push_back({in_output("rest", 1), data_end, rom_bytes - data_end, 1});
    return plan;
}

bool is_split_piece(const std::string& name, const std::string& base)
{
    if (!name.starts_with(base + "_") || !name.ends_with(".bin"))
        return false;
    // The 5 is the "_" plus ".bin": "game_prg_x4.bin" with base "game" leaves 15 - 4 - 5 = 6
    // characters, "prg_x4". The length cannot go below zero, since ".bin" has no "_" and so cannot
    // overlap the prefix.
    const std::string part = name.substr(base.size() + 1, name.size() - base.size() - 5);
    if (part == "hdr" || part == "prg" || part == "chr" || part == "rest")
        return true;
    // "prg_" or "chr_" and a copies label of two or more, as split_file_name writes it.
    const std::string count = part.size() > 5 ? part.substr(5) : std::string();
    // Labels split_file_name would not write, such as "x1", "x04" or "x", are turned down, because
    // split_rom moves out of the folder whatever this accepts. The emptiness test must come before
    // front().
    return (part.starts_with("prg_x") || part.starts_with("chr_x")) && !count.empty() &&
           count.size() <= 9 && count.find_first_not_of("0123456789") == std::string::npos &&
           count.front() != '0' && count != "1";
}

std::int64_t split_total_bytes(const std::vector<split_part>& plan)
{
    std::int64_t total = 0;
    for (const auto& part : plan)
        total += part.block * part.copies;
    return total;
}

std::vector<split_part> split_rom(const split_request& request, const progress_callback& progress)
{
    checked_file rom = checked_file::open_existing(request.rom_path);
    const std::vector<split_part> plan = split_plan(request, rom.size());
    const std::int64_t total = split_total_bytes(plan);
    std::int64_t done = 0;
    progress(done, total);

    output_set images;
    std::string block;
    for (const auto& part : plan) {
        // Each part is read once and held whole in memory, then written as often as its copies
        // ask.
        block.resize(static_cast<std::size_t>(part.block));
        rom.seek(part.offset);
        rom.read_exact(block.data(), block.size());
        output_file& out = images.add(part.path);
        for (int copy = 0; copy < part.copies; ++copy) {
            images.write_all(out, block.data(), block.size());
            done += part.block;
            progress(done, total);
        }
    }
    rom.close();
    const std::string base = split_base_name(request.rom_path);
    for (const std::string& name : list_folder_groups(request.output_folder, false).files) {
        const std::string path = join_path(request.output_folder, name);
        // Both paths come from join_path on the same output folder, so comparing them as text is
        // enough. Pieces in the plan are skipped because the commit replaces them.
        const bool written = std::any_of(plan.begin(), plan.end(),
                                         [&](const split_part& part) { return part.path == path; });
        if (!written && is_split_piece(name, base))
            images.move_out(path);
    }
    images.commit();
    return plan;
}

} // namespace zeziver
