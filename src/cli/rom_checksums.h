// The checksums that ROM databases key games on: over the PRG and CHR data only, the header
// and the trainer left out.
#pragma once

#include <cstddef>
#include <string>

namespace zeziver::cli {

struct rom_checksums {
    std::string crc32; // 8 upper-case hex digits
    std::string sha1;  // 40 lower-case hex digits, as sha1sum writes them
};

rom_checksums checksums_of(const unsigned char* data, std::size_t size);

} // namespace zeziver::cli
