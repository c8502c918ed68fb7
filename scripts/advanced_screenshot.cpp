// Saves a picture of the window with the Advanced panel open on a ROM whose header is dirty:
// zeziver_advanced_screenshot <output.png>. Run with QT_QPA_PLATFORM=offscreen.
#include "app/browser/browser.h"
#include "app/window/form.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <string>

namespace {

// A click on one of the window's buttons, found by its name.
void click(TForm1& form, const char* name)
{
    form.findChild<QToolButton*>(QLatin1String(name))->click();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zeziver_advanced_screenshot <output.png>\n");
        return 2;
    }
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir temporary;
    // Bytes 7 to 15 carry a ripper's tag: mapper 4 from byte 6, 0x40 from byte 7's tag.
    std::string rom = std::string("NES\x1a\x08\x10\x43", 7) + "DiskDude!";
    rom.resize(16 + 8 * 16384 + 16 * 8192, '\x55');
    const QString path = QDir(temporary.path()).filePath(QStringLiteral("Lunar Miner.nes"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(rom.data(), static_cast<qint64>(rom.size())) !=
            static_cast<qint64>(rom.size())) {
        std::fprintf(stderr, "cannot write the ROM\n");
        return 1;
    }
    file.close();

    TForm1 form;
    form.browser().show_folder(QFile::encodeName(temporary.path()).toStdString());
    form.show();
    form.browser().select_entry(1);
    form.guard().run([&] {
        form.show_header_summary();
        click(form, "SpeedButton4");
    });
    application.processEvents();
    if (!form.grab().save(output)) {
        std::fprintf(stderr, "cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
