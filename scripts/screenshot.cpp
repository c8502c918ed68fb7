// Saves a picture of the window browsing a folder of ROMs with one ROM's summary shown, or with
// a tool panel open over it, or resized larger: zeziver_screenshot <output.png>
// [split|splice|about|resized].
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/browser/browser.h"
#include "app/panels/about/about_panel.h"
#include "app/window/form.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <string>

namespace {

std::string rom(int prg_units, int chr_units, int flags6, int flags7, const char* tail = "")
{
    std::string bytes = "NES\x1a";
    for (int value : {prg_units, chr_units, flags6, flags7})
        bytes += static_cast<char>(value);
    bytes += tail;
    bytes.resize(16, '\0');
    bytes.resize(16 + prg_units * 16384 + chr_units * 8192, '\x55');
    return bytes;
}

void write(const QDir& folder, const char* name, const std::string& bytes)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        std::fprintf(stderr, "cannot write %s\n", name);
}

// A click on one of the window's buttons, found by its name.
void click(TForm1& form, const char* name)
{
    form.findChild<QToolButton*>(QLatin1String(name))->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QString panel = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (argc < 2 || argc > 3 ||
        !QStringList{QString(), QStringLiteral("split"), QStringLiteral("splice"),
                     QStringLiteral("about"), QStringLiteral("resized")}
             .contains(panel)) {
        std::fprintf(stderr,
                     "usage: zeziver_screenshot <output.png> [split|splice|about|resized]\n");
        return 2;
    }
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir temporary;
    QDir folder(temporary.path());
    folder.mkdir(QStringLiteral("NES"));
    folder.cd(QStringLiteral("NES"));
    folder.mkdir(QStringLiteral("Homebrew"));
    folder.mkdir(QStringLiteral("Prototypes"));
    write(folder, "Cave Runner.nes", rom(2, 1, 0x01, 0x00));
    write(folder, "Tank Patrol (E).nes", rom(8, 16, 0x41, 0x00));
    write(folder, "Star Courier.nes", rom(16, 0, 0x13, 0x00));
    write(folder, "Lunar Miner.nes", rom(8, 0, 0x40, 'D', "iskDude!"));
    write(folder, "Puzzle Drop.nes", rom(2, 2, 0x00, 0x00));

    TForm1 form;
    form.browser().show_folder(QFile::encodeName(folder.path()).toStdString());
    form.show();
    // The drive list is read once the window has first been painted, as a user sees it.
    QElapsedTimer waited;
    waited.start();
    auto* drives = form.findChild<QComboBox*>(QStringLiteral("DiskBox"));
    while (drives->count() == 0 && waited.elapsed() < 5000)
        application.processEvents(QEventLoop::AllEvents, 20);
    form.browser().select_entry(4);
    form.guard().run([&] { form.show_header_summary(); });
    if (panel == QStringLiteral("split")) {
        form.browser().select_entry(3);
        form.guard().run([&] {
            form.show_header_summary();
            click(form, "SplitButton");
        });
    } else if (panel == QStringLiteral("splice")) {
        click(form, "SpliceButton");
    } else if (panel == QStringLiteral("resized")) {
        // Dragged larger by a corner: the list and the panels follow the new size.
        form.resize(760, 420);
    } else if (panel == QStringLiteral("about")) {
        click(form, "AboutButton");
        // Let the tanks drive in from the edges.
        for (int tick = 0; tick < 40; ++tick)
            form.about().Timer1Timer();
    }
    application.processEvents();
    if (!form.grab().save(output)) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
