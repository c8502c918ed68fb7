// Cartridge databases written by tests for the ROMs they build, in both formats.
#pragma once

#include "database/cartridge_entry.h"
#include "database/rom_checksums.h"
#include "support/rom_image.h"

#include <string>
#include <vector>

namespace zeziver::testing {

// The checksums of a built ROM's PRG and CHR data, as the databases key them.
rom_checksums data_checksums(const rom_options& rom);

// The key attributes of a built ROM: crc="..." sha1="..." (Nestopia, SHA-1 in upper case as
// that database writes it) or crc32="..." sha1="..." (NES 2.0 database).
std::string nestopia_keys(const rom_options& rom);
std::string nes20db_keys(const rom_options& rom);

// A whole database document around the given <game> contents.
std::string nestopia_database(const std::vector<std::string>& games);
std::string nes20db_database(const std::vector<std::string>& games);

// An entry with one change made to it, for tables of cases that each differ in one field.
template <typename Change> cartridge_entry changed(cartridge_entry entry, Change change)
{
    change(entry);
    return entry;
}

} // namespace zeziver::testing
