// Chip images cut from an iNES ROM.
#include "tools/split_rom.h"

#include "header/nes_class.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "tools/chip_table.h"

#include <stdexcept>

namespace zeziver {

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
    if (copies != 1)
        name += "_" + copies_label(copies);
    return name + ".bin";
}

std::vector<split_part> split_plan(const split_request& request)
{
    require_prg_to_split(request.rom);
    const std::string base = split_base_name(request.rom_path);
    const auto in_output = [&](const char* part, int copies) {
        return join_path(request.output_folder, split_file_name(base, part, copies));
    };
    const std::int64_t prg_start = prg_offset(request.rom);
    const std::int64_t prg_bytes = std::int64_t{request.rom.prg_kb} * 1024;

    std::vector<split_part> plan;
    if (request.write_header)
        plan.push_back({join_path(request.output_folder, base + "_hdr.bin"), 0, header_size, 1});
    plan.push_back(
        {in_output("prg", request.prg_copies), prg_start, prg_bytes, request.prg_copies});
    if (request.rom.chr_kb > 0)
        plan.push_back({in_output("chr", request.chr_copies), prg_start + prg_bytes,
                        std::int64_t{request.rom.chr_kb} * 1024, request.chr_copies});
    return plan;
}

std::int64_t split_total_bytes(const std::vector<split_part>& plan)
{
    std::int64_t total = 0;
    for (const auto& part : plan)
        total += part.block * part.copies;
    return total;
}

void split_rom(const split_request& request, const progress_callback& progress)
{
    const std::vector<split_part> plan = split_plan(request);
    const std::int64_t total = split_total_bytes(plan);
    std::int64_t done = 0;
    progress(done, total);

    checked_file rom = checked_file::open_existing(request.rom_path);
    std::string block;
    for (const auto& part : plan) {
        // Read before the output exists, so that a short ROM leaves no trace of this file.
        block.resize(static_cast<std::size_t>(part.block));
        rom.seek(part.offset);
        rom.read_exact(block.data(), block.size());
        output_file out(part.path);
        for (int copy = 0; copy < part.copies; ++copy) {
            out.write_all(block.data(), block.size());
            done += part.block;
            progress(done, total);
        }
        out.commit();
    }
    rom.close();
}

} // namespace zeziver
