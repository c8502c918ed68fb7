// The header editor's two views of the 16 header bytes and their rebuild from the fields.
//
// HEX record: per byte two upper-case hex digits and a blank, 48 characters; byte k takes
// characters 3k and 3k+1 (from 0). It is the working copy of the edited header: a rebuild
// replaces its leading bytes and keeps the rest as text.
// Full record: the same bytes as characters, a zero byte shown as ".".
#pragma once

#include "editor/header_fields.h"
#include "header/nes_class.h"

#include <string>
#include <string_view>

namespace zeziver {

// Bytes 0-3 of a standard header, written by Generate and by Clear.
inline constexpr std::string_view ines_signature = layout::standard_signature;

// The 16 bytes of an iNES header built from the fields, bytes 10-15 zero. Values beyond a
// byte are held at its limits.
std::string ines_header_bytes(const header_fields& fields);

// The signature bytes a rebuild writes over the current header bytes: the field shows a zero
// byte as ".", so a "." over a zero byte is that zero byte; missing characters are zero.
std::string signature_bytes(const std::string& typed, const std::string& current);

// A new HEX record from the fields and the current one. A clean header gets bytes 0-9 built
// and 10-15 kept, and byte 7 keeps its PlayChoice flag, which no field holds; a dirty one only
// bytes 0-6 built and 7-15 kept as they were read. Number fields are expected within their
// limits; a value outside still gives one byte.
std::string build_header(const header_fields& fields, const std::string& hex_record, bool dirty);

struct full_record_data {
    std::string text;  // the Full record
    std::string bytes; // the header bytes read back from the HEX record
};

// Reads the HEX record back byte by byte; a piece that is not a hex pair adds nothing.
full_record_data full_record(const std::string& hex_record);

// A header the editor can be filled from: a file is selected and its 16 bytes were read (a
// read that failed leaves none, and then there is nothing to edit).
inline bool has_current_header(const std::string& rom_file, const NES_class& info)
{
    return !rom_file.empty() && info.raw_header.size() == header_size;
}

} // namespace zeziver
