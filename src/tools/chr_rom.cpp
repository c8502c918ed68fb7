// A ROM's CHR data read alone.
#include "tools/chr_rom.h"

#include "header/ines_header.h"
#include "platform/checked_file.h"

#include <algorithm>

namespace zeziver {

// Takes the header and the CHR data from one open file, since the header's sizes give the place
// and length of the data.
chr_rom read_chr_rom(const std::string& path)
{
    chr_rom rom;
    checked_file file = checked_file::open_existing(path);
    rom.header = read_ines_header(file);
    // Without CHR ROM nothing more is read and data stays empty.
    if (rom.header.chr_bytes > 0) {
        file.seek(prg_offset(rom.header) + rom.header.prg_bytes);
        rom.data.resize(static_cast<std::size_t>(std::min(rom.header.chr_bytes, shown_chr_limit)));
        file.read_exact(rom.data.data(), rom.data.size());
    }
    file.close();
    return rom;
}

} // namespace zeziver
