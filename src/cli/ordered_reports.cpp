// Worker threads take the next file as they finish one; the caller waits for each in turn.
#include "cli/ordered_reports.h"

#include "cli/failures.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace zeziver::cli {

namespace {

// Spreads the files over worker threads yet delivers their reports in list order. Each path has
// its own slot, which one worker fills and marks ready while the calling thread waits on the slots
// by index. A slow file therefore delays the sink but not the reading of later files.
constexpr unsigned most_threads = 8;

struct report_slot {
    formatted_report report;
    std::atomic<bool> ready{false};
};

formatted_report formatted(const std::string& path, bool checksums, const report_format& format,
                           std::vector<unsigned char>& buffer)
{
    // Nothing may escape a worker: an exception leaving a thread's function would terminate the
    // program.
    try {
        const rom_report report = read_rom_report(path, checksums, buffer);
        return {format(report), report.error};
    } catch (const std::exception& error) {
        return {{}, failure_text(error)};
    }
}

} // namespace

void read_reports_in_order(const std::vector<std::string>& paths, bool checksums,
                           const report_format& format, const report_sink& sink)
{
    // Three files on 16 cores get 3 threads; an empty list gives 0 and takes the plain loop below.
    const unsigned threads = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), most_threads, paths.size()});
    if (threads <= 1) {
        std::vector<unsigned char> buffer;
        for (std::size_t i = 0; i < paths.size(); ++i)
            sink(i, formatted(paths[i], checksums, format, buffer));
        return;
    }

    // Declared before workers, so the threads are joined before the slots go, even if sink throws.
    const auto slots = std::make_unique<report_slot[]>(paths.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<unsigned char> buffer;
            for (std::size_t i = next++; i < paths.size(); i = next++) {
                slots[i].report = formatted(paths[i], checksums, format, buffer);
                // Pairs with the acquire in the wait below, making the finished report visible to
                // the caller.
                slots[i].ready.store(true, std::memory_order_release);
                slots[i].ready.notify_one();
            }
        });
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        slots[i].ready.wait(false, std::memory_order_acquire);
        sink(i, slots[i].report);
        slots[i].report = {};
    }
}

} // namespace zeziver::cli
