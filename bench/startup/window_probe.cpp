// Start-up probe: the program's window, made as the program's main makes it.
#include "app/window/form.h"
#include "startup_probe.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TForm1 form(nullptr, nullptr, "");
    return zeziver::bench::show_until_first_paint(application, form, argc, argv);
}
