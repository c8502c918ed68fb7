// Progress shown on a bar during a tool's work.
#include "app/widgets/progress_display.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <climits>
#include <cstdint>

namespace {

// A thousandth of the bar is below what a bar of the window's sizes can show.
constexpr std::int64_t steps_shown = 1000;

struct bar_follower {
    QProgressBar* bar;
    int shift = 0;
    std::int64_t last_step = -1;

    void operator()(std::int64_t done, std::int64_t total)
    {
        if (done == 0) {
            // The bar counts in int: totals beyond its range are counted in larger units.
            shift = 0;
            while ((total >> shift) > INT_MAX)
                ++shift;
            bar->setRange(0, static_cast<int>(total >> shift));
            last_step = -1;
        }
        bar->setValue(static_cast<int>(done >> shift));
        const std::int64_t step = total > 0 ? done * steps_shown / total : steps_shown;
        if (step == last_step)
            return;
        last_step = step;
        bar->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
};

} // namespace

zeziver::progress_callback progress_on(QProgressBar* bar)
{
    return bar_follower{bar};
}
