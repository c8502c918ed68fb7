// What the database fuzz targets check of every entry they read: the comparison with a header,
// the merge with another entry, and the header built from the entry, which must agree with it.
#pragma once

#include "database/database_file.h"
#include "database/entry_header.h"
#include "database/entry_merge.h"
#include "database/header_comparison.h"
#include "header/ines_header.h"
#include "platform/refusal.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace zeziver::fuzzing {

inline void check_entry(const cartridge_entry& entry, const cartridge_entry& previous)
{
    const merged_entry merged = merge_entries({&entry, &previous});
    for (const entry_conflict& conflict : merged.conflicts) {
        if (conflict.used == conflict.other)
            std::abort();
    }
    compare_header(decode_ines_header(std::string("NES\x1a\x02\x01", 6) + std::string(10, '\0')),
                   merged.entry);
    std::string bytes;
    try {
        bytes = headerless_header_bytes(entry);
    } catch (const refusal&) {
        return; // sizes no header can give
    }
    const NES_class header = decode_ines_header(bytes);
    if (bytes.size() != 16 ||
        header.prg_bytes + header.chr_bytes != entry.prg_bytes + entry.chr_bytes)
        std::abort();
}

// Reads the document around the fuzzer's bytes and checks each entry; malformed ones are refused.
inline void fuzz_database(std::string_view before, const std::uint8_t* data, std::size_t size,
                          std::string_view after)
{
    std::string xml(before);
    xml.append(reinterpret_cast<const char*>(data), size);
    xml += after;
    database_contents contents;
    try {
        contents = parse_database(xml);
    } catch (const database_error&) {
        return;
    }
    cartridge_entry previous;
    for (const cartridge_entry& entry : contents.entries) {
        if (entry.crc32.size() != 8)
            std::abort();
        check_entry(entry, previous);
        previous = entry;
    }
}

} // namespace zeziver::fuzzing
