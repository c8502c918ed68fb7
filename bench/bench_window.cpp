// The benchmarks' QApplication, made on first use.
#include "bench_window.h"

#include <QApplication>

namespace zeziver::bench {

QApplication& bench_application()
{
    static int argc = 1;
    static char name[] = "zeziver_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    return application;
}

} // namespace zeziver::bench
