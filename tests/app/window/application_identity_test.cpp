// The program's one application id: what the window gives the desktop, and the names of the
// files an install puts where desktops look for them.
#include "app/support/fake_dialogs.h"
#include "app/window/application_identity.h"
#include "app/window/form.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// Holds a shown window and an actual install to one application id. initTestCase() runs
// identify_application() before the tests, and both then read the id from
// QGuiApplication::desktopFileName(). One checks the form of the id and the window's icon; the
// other runs the CMake install into a temporary folder and looks there for files that carry the
// id. read_text() gives an empty string for a file it cannot open, so the content checks fail on a
// missing file too.
QString read_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class application_identity_test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { identify_application(); }

    void the_window_gives_its_id_and_shows_its_icon()
    {
        const QString id = QGuiApplication::desktopFileName();
        // Reverse DNS, as desktops, portals and software centres key an application.
        QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]+(\\.[A-Za-z][A-Za-z0-9]*){2,}$"))
                     .match(id)
                     .hasMatch(),
                 qPrintable(id));
        fake_dialogs ui;
        TForm1 form(&ui);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The icon the window system is given (X11's _NET_WM_ICON comes from it).
        const QIcon icon = form.windowHandle()->icon();
        QVERIFY(!icon.isNull());
        // QIcon may return a smaller bitmap than asked for but never a larger one, so an icon
        // whose largest bitmap is 48 would fail at 256.
        for (const int size : {16, 24, 32, 48, 256})
            QCOMPARE(icon.pixmap(size).size(), QSize(size, size));
    }

    void the_installed_files_are_named_after_the_id()
    {
        const QString id = QGuiApplication::desktopFileName();
        QTemporaryDir destination;
        QVERIFY(destination.isValid());
        QProcess install;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR goes in front of the prefix, so a file meant for /usr/share lands in usr/share
        // under the temporary folder and the system's own stays untouched.
        environment.insert(QStringLiteral("DESTDIR"), destination.path());
        install.setProcessEnvironment(environment);
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(ZEZIVER_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(ZEZIVER_BUILD_FOLDER),
                       QStringLiteral("--prefix"), QStringLiteral("/usr")});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        const QString share = destination.path() + QStringLiteral("/usr/share/");

        const QString entry =
            read_text(share + QStringLiteral("applications/") + id + QStringLiteral(".desktop"));
        // The newlines on both sides make this a whole line, so a longer icon name that only
        // begins with the id does not pass.
        QVERIFY(entry.contains(QStringLiteral("\nIcon=") + id + QLatin1Char('\n')));
        const QString metainfo =
            read_text(share + QStringLiteral("metainfo/") + id + QStringLiteral(".metainfo.xml"));
        QVERIFY(metainfo.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
        QVERIFY(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + id +
                                  QStringLiteral(".desktop</launchable>")));

        // Every hicolor size a desktop asks for, each picture its folder's size, and the same
        // pictures built into the program.
        const QString hicolor = share + QStringLiteral("icons/hicolor/");
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            // The first arg() fills both %1 marks, so 16 gives 16x16. A missing picture loads as a
            // null QImage of size 0x0 and fails the next check.
            const QString name = QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(id);
            QCOMPARE(QImage(hicolor + name).size(), QSize(size, size));
            QVERIFY2(QFile::exists(QStringLiteral(":/hicolor/") + name), qPrintable(name));
        }
        QVERIFY(QFile::exists(hicolor + QStringLiteral("scalable/apps/") + id +
                              QStringLiteral(".svg")));
        // completeBaseName() drops only the last suffix and so keeps the dots inside the id:
        // org.sample.Tool.png gives org.sample.Tool, where baseName() would give org.
        QDirIterator icons(share + QStringLiteral("icons"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (icons.hasNext())
            QCOMPARE(QFileInfo(icons.next()).completeBaseName(), id);
    }
};

QTEST_MAIN(application_identity_test)
#include "application_identity_test.moc"
