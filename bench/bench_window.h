// The one QApplication of the benchmarks that need the window, offscreen unless told.
#pragma once

class QApplication;

namespace zeziver::bench {

QApplication& bench_application();

} // namespace zeziver::bench
