// Worker threads take the next batch of files as they finish one and wait while the writer is
// too far behind; the writer sleeps until the batch it needs is done.
#include "cli/ordered_reports.h"

#include "cli/failures.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zeziver::cli {

namespace {

// How the work is shared out. Header reads take microseconds: their files go in batches that
// share one hand-over, on two threads, since more contend in the kernel for the same folder and
// wake each other more than they gain. A file read whole is worth a hand-over of its own, and more
// reports may wait per thread, so that a writer slow to wake on a busy machine rarely holds a
// reader up. Memory stays that of the waiting reports, whatever the number of files.
struct window_shape {
    unsigned most_threads;
    std::size_t batch_files;
    std::size_t reports_per_thread;
};

window_shape shape_of(const report_reading& reading)
{
    return reading.checksums ? window_shape{8, 1, 64} : window_shape{2, 64, 128};
}

formatted_report formatted(const rom_list& files, std::size_t i, const report_reading& reading,
                           const report_format& format, std::vector<unsigned char>& buffer)
{
    try {
        const rom_report report =
            read_rom_report(files.path(i), reading, files.listed_regular(i), buffer);
        return {format(report), report.error};
    } catch (const std::exception& error) {
        return {{}, failure_text(error)};
    }
}

struct batch_slot {
    std::vector<formatted_report> reports;
    bool ready = false;
    std::condition_variable emptied; // a worker waits here for the writer to take it
};

// The ring of batches between the workers and the writer.
class report_window {
  public:
    report_window(const rom_list& files, const report_reading& reading, const report_format& format,
                  const window_shape& shape, unsigned threads)
        : files_(files), reading_(reading), format_(format), batch_files_(shape.batch_files),
          batch_count_((files.size() + batch_files_ - 1) / batch_files_),
          slots_(std::min(threads * shape.reports_per_thread / batch_files_, batch_count_))
    {
    }

    // A worker's loop, until every batch is taken or the writer has stopped.
    void work()
    {
        std::vector<unsigned char> buffer;
        for (std::size_t b = next_batch_++; b < batch_count_; b = next_batch_++) {
            batch_slot& slot = slots_[b % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                slot.emptied.wait(lock, [&] { return stopped_ || b < taken_ + slots_.size(); });
                if (stopped_)
                    return;
            }
            const std::size_t end = std::min(files_.size(), (b + 1) * batch_files_);
            for (std::size_t i = b * batch_files_; i < end; ++i)
                slot.reports.push_back(formatted(files_, i, reading_, format_, buffer));
            const std::lock_guard lock(mutex_);
            slot.ready = true;
            if (writer_waits_ && b == taken_)
                filled_.notify_one();
        }
    }

    // The writer's loop, on the calling thread.
    void write(const report_sink& sink)
    {
        for (std::size_t b = 0; b < batch_count_; ++b) {
            batch_slot& slot = slots_[b % slots_.size()];
            {
                std::unique_lock lock(mutex_);
                writer_waits_ = true;
                filled_.wait(lock, [&] { return slot.ready; });
                writer_waits_ = false;
            }
            for (std::size_t k = 0; k < slot.reports.size(); ++k)
                sink(b * batch_files_ + k, slot.reports[k]);
            slot.reports.clear();
            const std::lock_guard lock(mutex_);
            slot.ready = false;
            ++taken_;
            slot.emptied.notify_all();
        }
    }

    // Lets every waiting worker go: the writer has stopped (its sink threw).
    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        for (batch_slot& slot : slots_)
            slot.emptied.notify_all();
    }

  private:
    const rom_list& files_;
    const report_reading& reading_;
    const report_format& format_;
    const std::size_t batch_files_;
    const std::size_t batch_count_;
    std::vector<batch_slot> slots_;
    std::atomic<std::size_t> next_batch_{0};
    std::mutex mutex_;
    std::condition_variable filled_; // the writer waits here for its next batch
    std::size_t taken_ = 0;          // batches the writer has finished with
    bool writer_waits_ = false;
    bool stopped_ = false;
};

} // namespace

void read_reports_in_order(const rom_list& files, const report_reading& reading,
                           const report_format& format, const report_sink& sink)
{
    const window_shape shape = shape_of(reading);
    const std::size_t batches = (files.size() + shape.batch_files - 1) / shape.batch_files;
    const unsigned threads = std::min<std::size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), shape.most_threads, batches});
    if (threads <= 1) {
        std::vector<unsigned char> buffer;
        for (std::size_t i = 0; i < files.size(); ++i)
            sink(i, formatted(files, i, reading, format, buffer));
        return;
    }

    report_window window(files, reading, format, shape, threads);
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] { window.work(); });
    try {
        window.write(sink);
    } catch (...) {
        window.stop();
        throw;
    }
}

} // namespace zeziver::cli
