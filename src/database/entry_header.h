// The header a database entry makes of a ROM's header: what check --fix writes and what the
// Advanced panel's fill shows.
#pragma once

#include "database/cartridge_entry.h"
#include "editor/nes2_record.h"
#include "header/nes_class.h"

#include <string>

namespace zeziver {

// Whether an iNES 1.0 header can say everything the entry says.
bool fits_ines(const cartridge_entry& entry);

// The NES 2.0 fields of header with every value the entry gives put in: the standard
// signature, mapper, submapper, sizes, RAM, battery, mirroring, console and region. The
// trainer and misc ROM count stay the header's, so the data is read as before.
nes2_fields entry_fields(const NES_class& header, const cartridge_entry& entry);

// The 16 bytes of the header that agrees with the entry: iNES when ines (bytes 10-15 zero),
// else NES 2.0 over the header's own bytes. Throws a refusal when the entry's PRG
// and CHR sizes do not add up to the data the header gives, so the data would be read
// differently.
std::string entry_header_bytes(const NES_class& header, const cartridge_entry& entry, bool ines);

// The header of a headerless dump of the entry's data: iNES when the entry fits it.
std::string headerless_header_bytes(const cartridge_entry& entry);

// The format check --fix writes: iNES when the header is not NES 2.0 and the entry fits iNES.
bool fix_keeps_ines(const NES_class& header, const cartridge_entry& entry);

} // namespace zeziver
