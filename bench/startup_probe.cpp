// Start-up probe: the real window or a minimal Qt Widgets window in a process of its own.
#include "startup_probe.h"

#include "app/window/form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <memory>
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

// Notes the time when the first paint of anything in the window has finished.
class first_paint_watch : public QObject {
  public:
    explicit first_paint_watch(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 first_paint_ms = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && first_paint_ms < 0)
            QTimer::singleShot(0, [this] { first_paint_ms = clock_.elapsed(); });
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer& clock_;
};

} // namespace

int run_startup_probe(std::string_view kind, int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::unique_ptr<QWidget> window;
    if (kind == "form") {
        window = std::make_unique<TForm1>();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(575, 310);
    }
    first_paint_watch watch(clock);
    // The window's children cover it, so the first paint may be any of theirs.
    application.installEventFilter(&watch);
    window->show();
    // Idle a moment after the first paint so the memory figure is the settled one.
    QTimer::singleShot(500, &application, &QApplication::quit);
    application.exec();
    std::printf("%lld %ld\n", static_cast<long long>(watch.first_paint_ms), resident_kib());
    return watch.first_paint_ms < 0 ? 1 : 0;
}

} // namespace zeziver::bench
