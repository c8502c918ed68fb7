// Fuzz target: header decoding, its summary and the NES 2.0 rebuild over arbitrary bytes,
// the input standing for the whole file.
#include "editor/nes2_record.h"
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "platform/io_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace zeziver;

bool ines_ranges_hold(const NES_class& record)
{
    return record.prg_kb % 16 == 0 && record.prg_kb <= 4080 && record.chr_kb % 8 == 0 &&
           record.chr_kb <= 2040 && record.mapper >= 0 && record.mapper <= 255 &&
           (!record.dirty || (record.ram_kb == 0 && record.ntsc)) &&
           shown_signature(record).size() == (record.dirty ? 14u : 4u) &&
           (record.format != header_format::archaic ||
            (record.dirty && record.mapper <= 15 && !record.vs_unisystem && !record.playchoice));
}

// A NES 2.0 header fits its file, or lacks less than its last ROM block, and rebuilds from its
// own fields byte for byte.
bool nes2_holds(const NES_class& record)
{
    const std::int64_t last_block = record.chr_bytes > 0 ? record.chr_bytes : record.prg_bytes;
    const std::int64_t missing = missing_bytes(record);
    if (record.dirty || record.mapper > 0xFFF || (missing > 0 && missing >= last_block))
        return false;
    const std::string bytes = raw_header_string(record);
    const std::string rebuilt = nes2_header_bytes(nes2_fields_of(record), bytes);
    return rebuilt.compare(4, 12, bytes, 4, 12) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NES_class record;
    try {
        record = decode_ines_header(std::string_view(reinterpret_cast<const char*>(data), size),
                                    static_cast<std::int64_t>(size));
    } catch (const io_error&) {
        if (size >= 16)
            std::abort();
        return 0;
    }
    const bool holds =
        record.raw_header.has_value() &&
        (record.format == header_format::nes2 ? nes2_holds(record) : ines_ranges_hold(record));
    const std::string summary = header_summary_text(record);
    if (!holds || summary.size() < 2 || summary.compare(summary.size() - 2, 2, "\r\n") != 0)
        std::abort();
    return 0;
}
