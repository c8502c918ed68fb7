// Starting the window on a path from the command line: a folder, a ROM, none, or one that is
// not there.
#include "app/browser/browser.h"
#include "app/support/fake_dialogs.h"
#include "app/support/form_fixture.h"
#include "app/window/form.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace {

// The stream is a temporary, so it closes at the end of the statement and the bytes are on disk
// before the caller goes on. Binary mode keeps the ROM bytes from newline translation.
void write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Qt Test pairs the two slots by name and runs the second once per row, each time with a new
// temporary folder and a new window.
class start_path_test : public QObject {
    Q_OBJECT

  private slots:
    void the_window_opens_on_the_path_it_is_given_data()
    {
        // The argument as typed (relative ones from the test folder, where the program is
        // started), the folder listed, the entry selected, a line of the summary, the message
        // shown and the filter's tick.
        QTest::addColumn<QString>("argument");
        // `<program>` stands for the program's own folder; anything else is a name below the
        // temporary root.
        QTest::addColumn<QString>("listed");
        // Left empty, the selection is not checked.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("nes_only");
        const QString summary_rom = QStringLiteral("PRG: 32Kb");
        const QString no_rom = QStringLiteral("Select NES file.");
        QTest::newRow("none") << QString() << QStringLiteral("<program>") << QString() << no_rom
                              << QString() << true;
        QTest::newRow("folder") << QStringLiteral("<root>/roms") << QStringLiteral("roms")
                                << QStringLiteral("..") << no_rom << QString() << true;
        QTest::newRow("folder, relative") << QStringLiteral("roms/") << QStringLiteral("roms")
                                          << QStringLiteral("..") << no_rom << QString() << true;
        QTest::newRow("ROM") << QStringLiteral("<root>/roms/Game.nes") << QStringLiteral("roms")
                             << QStringLiteral("Game.nes") << summary_rom << QString() << true;
        QTest::newRow("ROM, relative")
            << QStringLiteral("roms/Game.nes") << QStringLiteral("roms")
            << QStringLiteral("Game.nes") << summary_rom << QString() << true;
        // GAME.NES holds one PRG bank and Game.nes two, so 16Kb in the summary proves the exact
        // name won. This needs a file system that tells case apart; otherwise the second file
        // would replace the first.
        QTest::newRow("ROM whose name differs only in case")
            << QStringLiteral("roms/GAME.NES") << QStringLiteral("roms")
            << QStringLiteral("GAME.NES") << QStringLiteral("PRG: 16Kb") << QString() << true;
        // Selecting a file the filter hides takes the filter's tick away, hence false in the last
        // column.
        QTest::newRow("file the filter hides")
            << QStringLiteral("roms/notes.txt") << QStringLiteral("roms")
            << QStringLiteral("notes.txt") << no_rom << QString() << false;
        // The argument is relative but the message names the full path, and the list falls back to
        // the program's folder.
        QTest::newRow("missing") << QStringLiteral("roms/Gone.nes") << QStringLiteral("<program>")
                                 << QString() << no_rom
                                 << QStringLiteral("<root>/roms/Gone.nes: File not found.") << true;
    }

    void the_window_opens_on_the_path_it_is_given()
    {
        QFETCH(QString, argument);
        QFETCH(QString, listed);
        QFETCH(QString, selected);
        QFETCH(QString, summary);
        QFETCH(QString, message);
        QFETCH(bool, nes_only);

        QTemporaryDir temporary;
        // The temporary path may run through a symbolic link, while the current folder is reported
        // resolved. Folders are compared as text below, so the root has to be resolved first.
        const std::string root =
            QFile::encodeName(QFileInfo(temporary.path()).canonicalFilePath()).toStdString();
        std::filesystem::create_directory(root + "/roms");
        std::filesystem::create_directory(root + "/roms/Sub");
        write(root + "/roms/Game.nes", ines_rom(2, 1));
        write(root + "/roms/GAME.NES", ines_rom(1, 0));
        write(root + "/roms/notes.txt", "notes");
        // The program is started from the test folder.
        std::filesystem::current_path(root);

        // The rows are built before the temporary folder exists, so its path can only be filled in
        // here.
        argument.replace(QStringLiteral("<root>"), QFile::decodeName(root.c_str()));
        message.replace(QStringLiteral("<root>"), QFile::decodeName(root.c_str()));
        // Declared before the form, which gets its address, so that it is destroyed after it.
        fake_dialogs ui;
        TForm1 form(&ui, nullptr, QFile::encodeName(argument).toStdString());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const std::string expected_folder = listed == QStringLiteral("<program>")
                                                ? zeziver::program_folder()
                                                : root + "/" + listed.toStdString();
        QCOMPARE(form.state.listed_folder, expected_folder);
        if (!selected.isEmpty())
            QCOMPARE(QString::fromStdString(form.browser().selected_entry()), selected);
        QVERIFY2(find_control<QLabel>(form, "Label3")->text().contains(summary),
                 qPrintable(find_control<QLabel>(form, "Label3")->text()));
        QCOMPARE(find_control<QCheckBox>(form, "CheckBox1")->isChecked(), nes_only);
        QCOMPARE(form.browser().nes_only(), nes_only);
        // Polling for an empty list would pass at once, so a short wait gives an unwanted message
        // time to come. An expected one is polled for, and the whole list is compared, so a second
        // message fails too.
        if (message.isEmpty()) {
            QTest::qWait(20);
            QVERIFY(ui.errors.isEmpty());
        } else {
            QTRY_COMPARE(ui.errors, QStringList{message});
        }
    }
};

} // namespace

QTEST_MAIN(start_path_test)
#include "start_path_test.moc"
