// ROM sizes as NES 2.0 writes them: a 12-bit count of units, or an exponent and multiplier.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zeziver {

// The largest count the unit form holds: MSB nibble Eh, low byte FFh.
inline constexpr int largest_unit_count = 0xEFF;

// Bytes given by a size's low byte and MSB nibble. An exponent form too large for 63 bits
// gives INT64_MAX, which no file holds.
std::int64_t decode_rom_size(std::uint8_t lsb, int msb, int unit);

struct encoded_rom_size {
    std::uint8_t lsb = 0;
    int msb = 0;
    bool operator==(const encoded_rom_size&) const = default;
};

// The unit form where it holds the size, else the exponent form; nothing when neither does.
std::optional<encoded_rom_size> encode_rom_size(std::int64_t bytes, int unit);

// A size as messages name it: "4352 KB" when whole KB, else "1000 bytes".
std::string size_name(std::int64_t bytes);

// The bytes a file with this trainer, PRG and CHR ROM holds, header included; a sum beyond
// INT64_MAX gives INT64_MAX, which no file holds.
std::int64_t rom_file_size(bool trainer, std::int64_t prg_bytes, std::int64_t chr_bytes);

// bytes / 1024 rounded up, held within an int.
int kb_rounded_up(std::int64_t bytes);

} // namespace zeziver
