// The program as the desktop knows it: its application id and its icon.
#include "app/window/application_identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

void identify_application()
{
    const QString id = QStringLiteral(ZEZIVER_APP_ID);
    QGuiApplication::setDesktopFileName(id);
    // The hicolor PNGs the build draws are built in as well, so the window has its icon also
    // where nothing is installed (a build folder, an icon theme without hicolor).
    QIcon built_in;
    QDirIterator pngs(QStringLiteral(":/hicolor"), QDir::Files, QDirIterator::Subdirectories);
    while (pngs.hasNext())
        built_in.addFile(pngs.next());
    QApplication::setWindowIcon(QIcon::fromTheme(id, built_in));
}
