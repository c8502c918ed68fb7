// Reading headers file by file, failures reported one by one.
#include "cli/header_files.h"

#include "cli/failures.h"
#include "editor/hex_text.h"
#include "header/ines_header.h"
#include "header/ines_rom.h"
#include "platform/io_error.h"

namespace zeziver::cli {

int edit_each_header(
    const std::vector<std::string>& files,
    const std::function<void(const std::string& path, const NES_class& info)>& edit)
{
    failures failed;
    for (const std::string& path : files) {
        try {
            const NES_class info = read_ines_header(path);
            // Said before any edit is worked out; the write itself refuses such a file too.
            if (!is_ines_rom(info))
                throw io_error(not_an_ines_rom);
            edit(path, info);
        } catch (const std::exception& error) {
            failed.report(path, error);
        }
    }
    return failed.exit_status();
}

std::string hex_pairs(std::string_view bytes)
{
    std::string hex = bytes_to_hex(std::string(bytes));
    if (!hex.empty())
        hex.pop_back();
    return hex;
}

} // namespace zeziver::cli
