// Fuzz target: header decoding and its summary over arbitrary bytes.
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "platform/io_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    NES_class record;
    try {
        decode_ines_header(data, static_cast<int>(size < 16 ? size : 16), record);
    } catch (const io_error&) {
        if (size >= 16)
            std::abort();
        return 0;
    }
    const bool ranges_hold = record.raw_header.size() == 16 && record.prg_kb % 16 == 0 &&
                             record.prg_kb <= 4080 && record.chr_kb % 8 == 0 &&
                             record.chr_kb <= 2040 && record.mapper >= 0 && record.mapper <= 255 &&
                             (!record.dirty || (record.ram_kb == 0 && record.ntsc)) &&
                             record.signature.size() == (record.dirty ? 14u : 4u);
    const std::string summary = header_summary_text(record);
    if (!ranges_hold || summary.size() < 2 || summary.compare(summary.size() - 2, 2, "\r\n") != 0)
        std::abort();
    return 0;
}
