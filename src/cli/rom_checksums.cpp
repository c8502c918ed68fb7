// CRC32 by zlib, SHA-1 by Nettle.
#include "cli/rom_checksums.h"

#include <cstdint>
#include <cstdio>
#include <nettle/sha1.h>
#include <zlib.h>

namespace zeziver::cli {

// Runs the same bytes through zlib's CRC32 and Nettle's SHA-1 in one call and returns both as
// fixed-width hex text.
rom_checksums checksums_of(const unsigned char* data, std::size_t size)
{
    rom_checksums sums;
    // Room for eight digits and the closing NUL; the zero padding keeps the width fixed, so 0x1A2B
    // becomes "00001A2B".
    char crc_text[9];
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, data, size));
    std::snprintf(crc_text, sizeof crc_text, "%08X", static_cast<unsigned>(crc));
    sums.crc32 = crc_text;

    sha1_ctx context;
    sha1_init(&context);
    sha1_update(&context, size, data);
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&context, sizeof digest, digest);
    static constexpr char digits[] = "0123456789abcdef";
    sums.sha1.reserve(2 * SHA1_DIGEST_SIZE);
    for (const std::uint8_t byte : digest) {
        sums.sha1 += digits[byte >> 4];
        sums.sha1 += digits[byte & 0x0F];
    }
    return sums;
}

} // namespace zeziver::cli
