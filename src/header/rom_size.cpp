// NES 2.0 ROM size forms.
#include "header/rom_size.h"

#include "header/header_layout.h"

#include <climits>
#include <limits>

namespace zeziver {

namespace {

// Converts between byte sizes and the two forms an NES 2.0 header stores, and does the related
// size sums. Decoding and summing stop at the largest 64-bit value instead of overflowing, while
// encoding returns nothing for a size that neither form holds exactly.
constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
constexpr int largest_exponent = 0x3F;

} // namespace

std::int64_t decode_rom_size(std::uint8_t lsb, int msb, int unit)
{
    if (msb != layout::exponent_form_msb)
        return std::int64_t{(msb << 8) | lsb} * unit;
    const int exponent = lsb >> layout::exponent_shift;
    const std::int64_t multiplier = (lsb & layout::multiplier_mask) * 2 + 1;
    // Shifting 1 by 63 would reach the sign bit, so this must come before the shift.
    if (exponent >= 63)
        return most;
    const std::int64_t power = std::int64_t{1} << exponent;
    // Dividing first avoids the overflow: 2^61 x 3 still fits, 2^62 x 3 gives the limit.
    return power > most / multiplier ? most : power * multiplier;
}

std::optional<encoded_rom_size> encode_rom_size(std::int64_t bytes, int unit)
{
    if (bytes < 0)
        return std::nullopt;
    // Zero bytes must leave here as count 0, because the halving loop below would never end on it.
    if (bytes % unit == 0 && bytes / unit <= largest_unit_count) {
        const auto count = static_cast<int>(bytes / unit);
        return encoded_rom_size{static_cast<std::uint8_t>(count & 0xFF), count >> 8};
    }
    // 2^E x (2 MM + 1): strip the powers of two, the odd rest must be 1, 3, 5 or 7.
    int exponent = 0;
    std::int64_t odd = bytes;
    while (odd % 2 == 0) {
        odd /= 2;
        ++exponent;
    }
    if (odd > 7 || exponent > largest_exponent)
        return std::nullopt;
    // With a 16384-byte unit, 40960 is no whole count; it is 2^13 x 5, giving exponent 13 and
    // multiplier 2.
    const int multiplier = static_cast<int>(odd - 1) / 2;
    return encoded_rom_size{
        static_cast<std::uint8_t>(exponent << layout::exponent_shift | multiplier),
        layout::exponent_form_msb};
}

std::string size_name(std::int64_t bytes)
{
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::int64_t rom_file_size(bool trainer, std::int64_t prg_bytes, std::int64_t chr_bytes)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::int64_t size = layout::header_size + (trainer ? layout::trainer_size : 0);
    // Both blocks must be non-negative, or the subtraction itself could overflow.
    for (const std::int64_t block : {prg_bytes, chr_bytes})
        size = size > most - block ? most : size + block;
    return size;
}

int kb_rounded_up(std::int64_t bytes)
{
    const std::int64_t kb = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
    return kb > INT_MAX ? INT_MAX : static_cast<int>(kb);
}

} // namespace zeziver
