// Header, PRG and CHR files joined into one ROM.
#include "tools/splice_rom.h"

#include "header/ines_header.h"
#include "platform/checked_file.h"
#include "platform/output_file.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zeziver {

namespace {

// Large enough that the system calls cost nothing beside the copying, small enough that
// the progress moves during a multi-megabyte splice.
constexpr std::int64_t copy_block = 1 << 20;

struct splice_input {
    checked_file file;
    std::int64_t size;
    std::string path;
};

// Opens the file only to measure it; no content is read, and the file is closed again before the
// size is returned.
std::int64_t size_of_file(const std::string& path)
{
    checked_file file = checked_file::open_existing(path);
    const std::int64_t size = file.size();
    file.close();
    return size;
}

std::string disagreement(const char* piece, std::int64_t has, std::int64_t header_gives)
{
    return std::string(piece) + " holds " + std::to_string(has) + " bytes, the header gives " +
           std::to_string(header_gives) + " bytes.\n";
}

// What makes the header file no header, one line each; empty when it is one.
std::string header_file_problems(std::int64_t size, std::string_view start)
{
    std::string text;
    if (size != header_size && size != header_size + trainer_size)
        text += "The header file holds " + std::to_string(size) + " bytes, a header file " +
                std::to_string(header_size) + " (" + std::to_string(header_size + trainer_size) +
                " with a trainer).\n";
    if (!start.starts_with(layout::standard_signature))
        text += "The header file does not begin with NES and 1Ah.\n";
    return text;
}

} // namespace

std::string splice_question(const splice_request& request)
{
    checked_file header_file = checked_file::open_existing(request.header_path);
    const std::int64_t header_bytes = header_file.size();
    char bytes[header_size];
    // A failing input is told as that input's failure, not the output's.
    const std::size_t count = naming_failures(
        request.header_path, [&] { return header_file.read_some(bytes, sizeof bytes); });
    header_file.close();
    // The sizes of the other pieces mean nothing beside a header file that is no header.
    if (const std::string problems =
            header_file_problems(header_bytes, std::string_view(bytes, count));
        !problems.empty())
        return problems + "Splice anyway?";
    const std::int64_t prg_bytes = size_of_file(request.prg_path);
    const std::int64_t chr_bytes = request.chr_path ? size_of_file(*request.chr_path) : 0;
    const std::int64_t rest_bytes = request.rest_path ? size_of_file(*request.rest_path) : 0;

    // The header is read as it will stand in the joined file, whose size decides NES 2.0.
    const NES_class rom = decode_ines_header(std::string_view(bytes, count),
                                             header_bytes + prg_bytes + chr_bytes + rest_bytes);
    std::string text;
    if (header_bytes != prg_offset(rom))
        text += disagreement("The header file", header_bytes, prg_offset(rom));
    if (prg_bytes != rom.prg_bytes)
        text += disagreement("The PRG file", prg_bytes, rom.prg_bytes);
    if (!request.chr_path) {
        if (rom.chr_bytes != 0)
            text += "There is no CHR file, the header gives " + std::to_string(rom.chr_bytes) +
                    " bytes.\n";
    } else if (rom.chr_bytes == 0) {
        text += "The CHR file holds " + std::to_string(chr_bytes) +
                " bytes, the header gives CHR RAM (0 bytes).\n";
    } else if (chr_bytes != rom.chr_bytes) {
        text += disagreement("The CHR file", chr_bytes, rom.chr_bytes);
    }
    if (text.empty())
        return text;
    return text + "Splice anyway?";
}

void splice_rom(const splice_request& request, const progress_callback& progress)
{
    std::vector<splice_input> inputs;
    const auto open_input = [&](const std::string& path) {
        checked_file file = checked_file::open_existing(path);
        const std::int64_t size = file.size();
        inputs.push_back({std::move(file), size, path});
    };
    open_input(request.header_path);
    open_input(request.prg_path);
    if (request.chr_path)
        open_input(*request.chr_path);
    if (request.rest_path)
        open_input(*request.rest_path);

    std::int64_t total = 0;
    std::int64_t largest = 0;
    for (const auto& input : inputs) {
        total += input.size;
        largest = std::max(largest, input.size);
    }
    std::int64_t done = 0;
    progress(done, total);

    output_file out(request.output_path);
    const auto buffer_size = static_cast<std::size_t>(std::min(largest, copy_block));
    const auto buffer = std::make_unique_for_overwrite<char[]>(buffer_size);
    for (auto& input : inputs) {
        // Exactly the size measured at opening, so that the progress total holds; a file
        // that shrank since fails with "Read beyond end of file".
        for (std::int64_t left = input.size; left > 0;) {
            const auto count = static_cast<std::size_t>(std::min(left, copy_block));
            naming_failures(input.path, [&] { input.file.read_exact(buffer.get(), count); });
            out.write_all(buffer.get(), count);
            left -= static_cast<std::int64_t>(count);
            done += static_cast<std::int64_t>(count);
            progress(done, total);
        }
        input.file.close();
    }
    out.commit();
}

} // namespace zeziver
