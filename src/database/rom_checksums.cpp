// CRC32 by zlib, SHA-1 by Nettle.
#include "database/rom_checksums.h"

#include "platform/checked_file.h"

#include <cstdint>
#include <cstdio>
#include <nettle/sha1.h>
#include <zlib.h>

namespace zeziver {

// Computes the two sums that databases look games up by. checksums_of hashes one block of memory;
// read_data_checksums fills a buffer from the file's current position and passes on only the part
// behind the trainer; file_checksums opens a path, moves past the header itself and supplies its
// own buffer.
rom_checksums checksums_of(const unsigned char* data, std::size_t size)
{
    rom_checksums sums;
    // Eight hex digits and the terminating null.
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
        // The high half of the byte comes first: 0x3A is written as "3a".
        sums.sha1 += digits[byte >> 4];
        sums.sha1 += digits[byte & 0x0F];
    }
    return sums;
}

rom_checksums read_data_checksums(checked_file& file, const NES_class& header,
                                  std::vector<unsigned char>& buffer)
{
    // The trainer is read with the data and left out of the checksums.
    const auto skipped = static_cast<std::size_t>(prg_offset(header) - header_size);
    const auto data = static_cast<std::size_t>(header.prg_bytes + header.chr_bytes);
    buffer.resize(skipped + data);
    file.read_exact(buffer.data(), buffer.size());
    return checksums_of(buffer.data() + skipped, data);
}

rom_checksums file_checksums(const std::string& path, const NES_class& header)
{
    checked_file file = checked_file::open_existing(path);
    // read_data_checksums reads from wherever the file stands, so the header must be passed first.
    file.seek(header_size);
    std::vector<unsigned char> buffer;
    rom_checksums sums = read_data_checksums(file, header, buffer);
    file.close();
    return sums;
}

} // namespace zeziver
