// The iNES ROM rule.
#include "header/ines_rom.h"

#include "header/rom_size.h"

#include <algorithm>

namespace zeziver {

namespace {

constexpr int least_signature_bytes_right = 3;

int signature_bytes_right(const header_bytes& raw_header)
{
    int right = 0;
    for (std::size_t i = 0; i < layout::standard_signature.size(); ++i)
        right += raw_header[i] == static_cast<std::uint8_t>(layout::standard_signature[i]);
    return right;
}

} // namespace

std::int64_t missing_bytes(const NES_class& record)
{
    const std::int64_t claimed = rom_file_size(record.trainer, record.prg_bytes, record.chr_bytes);
    // An unknown file size is INT64_MAX, so the difference is never positive and nothing counts as
    // missing.
    return std::max<std::int64_t>(0, claimed - record.file_size);
}

bool is_ines_rom(const NES_class& record)
{
    if (!record.raw_header)
        return false;
    const int right = signature_bytes_right(*record.raw_header);
    // A full signature is enough even for a file cut short; with one byte wrong, the complete data
    // has to make up for it, and two wrong bytes fail whatever the size.
    return right == layout::signature_size ||
           (right == least_signature_bytes_right && missing_bytes(record) == 0);
}

} // namespace zeziver
