// The part of the start-up probes that watches the first paint.
#include "startup_probe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace zeziver::bench {

namespace {

// Resident memory of this process in KiB, from /proc.
long resident_kib()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

long long monotonic_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Notes the time when the first paint of anything in the window has finished: on a display
// server the window is mapped by then.
class first_paint_watch : public QObject {
  public:
    long long first_paint_ns = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, [this] { first_paint_ns = monotonic_ns(); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool armed_ = false;
};

} // namespace

int show_until_first_paint(QApplication& application, QWidget& window, int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const long long started_ns = std::atoll(argv[1]);
    first_paint_watch watch;
    // The window's children cover it, so the first paint may be any of theirs.
    application.installEventFilter(&watch);
    window.show();
    // Idle a moment after the first paint so the memory figure is the settled one.
    QTimer::singleShot(500, &application, &QApplication::quit);
    application.exec();
    if (watch.first_paint_ns < 0)
        return 1;
    std::printf("%.3f %ld\n", static_cast<double>(watch.first_paint_ns - started_ns) / 1e6,
                resident_kib());
    return 0;
}

} // namespace zeziver::bench
