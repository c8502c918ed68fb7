// Program start: one window, on the folder or ROM named on the command line if any, then the
// event loop.
#include "app/window/application_identity.h"
#include "app/window/form.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    identify_application();
    // Qt has taken its own options out of argv; a path stays as the raw bytes it was given.
    TForm1 form(nullptr, nullptr, argc > 1 ? argv[1] : "");
    form.show();
    return application.exec();
}
