// What a start-up probe program does once it has made its window: shows it, waits for its
// first paint, idles a moment, and prints its figures for the benchmark that started it.
#pragma once

class QApplication;
class QWidget;

namespace zeziver::bench {

// argv[1] is the CLOCK_MONOTONIC time in nanoseconds at which the benchmark started this
// process. Prints "<ms from that start to the first paint> <resident KiB>" and returns the
// exit code.
int show_until_first_paint(QApplication& application, QWidget& window, int argc, char** argv);

} // namespace zeziver::bench
