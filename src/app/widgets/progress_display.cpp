// Progress shown on a bar during a tool's work.
#include "app/widgets/progress_display.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <chrono>
#include <climits>
#include <cstdint>

namespace {

// A screen shows a new frame about every 16 ms: painting more often shows nothing more and
// only slows the job down, which a build of hundreds of small games would feel.
constexpr std::chrono::milliseconds repaint_interval{16};

struct bar_follower {
    QProgressBar* bar;
    int shift = 0;
    std::chrono::steady_clock::time_point last_paint{};

    void operator()(std::int64_t done, std::int64_t total)
    {
        if (done == 0) {
            // The bar counts in int: totals beyond its range are counted in larger units.
            shift = 0;
            while ((total >> shift) > INT_MAX)
                ++shift;
            bar->setRange(0, static_cast<int>(total >> shift));
        }
        // The bar is only moved when it is painted: a QProgressBar repaints itself at once
        // when its value moves by a visible step. The full bar is painted by the window's own
        // loop once the job returns.
        const auto now = std::chrono::steady_clock::now();
        if (done >= total && done > 0) {
            bar->setValue(static_cast<int>(done >> shift));
            return;
        }
        if (done != 0 && now - last_paint < repaint_interval)
            return;
        last_paint = now;
        bar->setValue(static_cast<int>(done >> shift));
        bar->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

} // namespace

zeziver::progress_callback progress_on(QProgressBar* bar)
{
    return bar_follower{bar};
}
