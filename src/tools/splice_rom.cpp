// Header, PRG and CHR files joined into one ROM.
#include "tools/splice_rom.h"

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
};

} // namespace

void splice_rom(const splice_request& request, const progress_callback& progress)
{
    std::vector<splice_input> inputs;
    const auto open_input = [&](const std::string& path) {
        checked_file file = checked_file::open_existing(path);
        const std::int64_t size = file.size();
        inputs.push_back({std::move(file), size});
    };
    open_input(request.header_path);
    open_input(request.prg_path);
    if (request.chr_path)
        open_input(*request.chr_path);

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
            input.file.read_exact(buffer.get(), count);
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
