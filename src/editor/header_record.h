// The rebuild of the 16 header bytes from the editor's fields, and the editor's two views of
// them.
//
// HEX record: per byte two upper-case hex digits and a blank, 48 characters (bytes_to_hex).
// Full record: the same bytes as characters, a zero byte shown as ".".
// Both are made from the bytes only where they are shown.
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

// The header from the fields and the current bytes. A clean header gets bytes 0-9 built and
// 10-15 kept, and byte 7 keeps its PlayChoice flag, which no field holds; a dirty one only
// bytes 0-6 built and 7-15 kept as they were read. Number fields are expected within their
// limits; a value outside still gives one byte.
header_bytes build_header(const header_fields& fields, const header_bytes& current, bool dirty);

// The Full record: the bytes as characters, a zero byte shown as ".".
std::string full_record(const header_bytes& bytes);

// A header the editor can be filled from: a file is selected and its 16 bytes were read (a
// read that failed leaves none, and then there is nothing to edit).
inline bool has_current_header(const std::string& rom_file, const NES_class& info)
{
    return !rom_file.empty() && info.raw_header.has_value();
}

} // namespace zeziver
