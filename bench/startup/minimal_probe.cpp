// Start-up probe: the baseline, a minimal Qt Widgets window of the program's size.
#include "startup_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(575, 310);
    return zeziver::bench::show_until_first_paint(application, window, argc, argv);
}
