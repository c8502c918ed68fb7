// The information panel follows the list's selection: summary, Clear, Split and Delete.
#include "app/browser/drives.h"
#include "app/browser/file_list_view.h"
#include "app/browser/folder_list_model.h"
#include "app/panels/summary/summary_panel.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "support/rom_image.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Label3 shows this whenever the selection is not taken for a ROM, such as a folder or another
// kind of file.
const QString no_rom = QStringLiteral("Select NES file.");

// The size is passed explicitly because headers contain zero bytes, and a conversion from a C
// string would stop at the first one.
QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The summary's lines; the signature's 1Ah shows as an arrow.
QString lines(std::initializer_list<const char*> parts)
{
    // Every part gets a line feed, the last one too, so a summary has to end with a line feed to
    // match.
    QString text;
    for (const char* part : parts)
        text += QString::fromLatin1(part) + QLatin1Char('\n');
    // The replacement works on the joined text, so callers can write the signature as it stands in
    // the header, with \x1a.
    return text.replace(QChar(0x1a), QChar(0x2192));
}

// Bytes 7 to 15 hold a ripper's tag.
const std::string dirty_header = std::string("NES\x1a\x01\x01\x01") + "DiskDude!";
// The three bytes before the tag give one PRG bank, one CHR bank and vertical mirroring. The tag's
// "D" in byte 7 is 44h, whose high half would make the mapper 64. The summary is expected to say
// 0, so a dirty header's byte 7 is left out of the mapper number.
const QString dirty_summary =
    lines({"HDR: NES\x1a DiskDude!", "Mapper: 0", "Mirroring: Vertical", "PRG: 16Kb (1x16kb)",
           "CHR: 8Kb (1x8kb)", "Battery: N/A", "Trainer: N/A", "4 Scr VRAM: N/A", "Region: NTSC"});

// The auto_repeat flag lets a test imitate a key held down, where releases arrive although the key
// is still pressed. sendEvent delivers the event before it returns, so its effects can be checked
// on the next line.
void send_key(QWidget* widget, QEvent::Type type, Qt::Key key, bool auto_repeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), auto_repeat);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. One test builds the summary panel alone; the others drive the whole form through clicks and
// keys and read the result from its controls and its state.
class header_summary_test : public QObject {
    Q_OBJECT

  private slots:
    void a_key_that_came_up_without_going_down_in_the_list_does_nothing();
    void summary_alone_shows_a_header_and_steps_the_wave();
    void clicking_an_entry_describes_it_data();
    void clicking_an_entry_describes_it();
    void a_nes2_summary_scrolls_and_offers_no_clear();
    void the_summary_follows_a_press_dragged_onto_another_row_data();
    void the_summary_follows_a_press_dragged_onto_another_row();
    void a_file_that_is_no_rom_offers_no_clear_and_refuses_save();
    void a_header_that_cannot_be_read_leaves_the_summary_data();
    void a_header_that_cannot_be_read_leaves_the_summary();
    void opening_and_leaving_entries_data();
    void opening_and_leaving_entries();
    void holding_an_arrow_key_reads_where_it_is_let_go_data();
    void holding_an_arrow_key_reads_where_it_is_let_go();
    void filter_leaves_the_summary_alone_and_delete_moves_it_on();
};

void header_summary_test::clicking_an_entry_describes_it_data()
{
    // Names are bytes, not QString, because a file name need not be valid UTF-8. The list's text
    // has its own column, as it can differ from the name on disk.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content"); // empty: a folder
    QTest::addColumn<QString>("shown");      // the list's text of the entry
    QTest::addColumn<QString>("summary");
    // The three flags stand for different things: whether Clear is visible, whether Split is
    // enabled and whether Delete is enabled.
    QTest::addColumn<bool>("clear");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("deletable");

    // This matches ines_rom(2, 1, 0x01): two 16 KB PRG banks, one 8 KB CHR bank, and bit 0 of the
    // flags set for vertical mirroring. Several rows share it, since only their names differ.
    const QString clean = lines({"HDR: NES\x1a", "Mapper: 0", "Mirroring: Vertical",
                                 "PRG: 32Kb (2x16kb)", "CHR: 8Kb (1x8kb)", "Battery: N/A",
                                 "Trainer: N/A", "4 Scr VRAM: N/A", "Region: NTSC"});
    QTest::newRow("clean ROM") << QByteArray("GAME.nes") << bytes(ines_rom(2, 1, 0x01))
                               << QStringLiteral("GAME.nes") << clean << false << true << true;
    // The mapper's high half comes from the fourth argument: 0x10 with a low half of 0 gives 16.
    // No CHR banks means CHR RAM, and the RAM line appears because the last argument counts two 8
    // KB banks.
    QTest::newRow("extension in any case, CHR RAM and PRG RAM")
        << QByteArray("Game.NeS") << bytes(ines_header(3, 0, 0x00, 0x10, 2))
        << QStringLiteral("Game.NeS")
        << lines({"HDR: NES\x1a", "Mapper: 16", "Mirroring: Horizontal", "PRG: 48Kb (3x16kb)",
                  "CHR: Static RAM", "RAM: 16Kb (2x8kb)", "Battery: N/A", "Trainer: N/A",
                  "4 Scr VRAM: N/A", "Region: NTSC"})
        << false << true << true;
    // 0x0E sets battery, trainer and four-screen but leaves bit 0 clear, hence "Horizontal". The
    // 0x01 after it marks the VS Unisystem without adding to the mapper, and the last 0x01 makes
    // the region PAL.
    QTest::newRow("VS Unisystem with every flag, PAL")
        << QByteArray("vs.nes") << bytes(ines_header(1, 2, 0x0E, 0x01, 0, 0x01))
        << QStringLiteral("vs.nes")
        << lines({"HDR: NES\x1a", "VS Unisystem", "Mapper: 0", "Mirroring: Horizontal",
                  "PRG: 16Kb (1x16kb)", "CHR: 16Kb (2x8kb)", "Battery: YES", "Trainer: Installed",
                  "4 Scr VRAM: YES", "Region: PAL"})
        << false << true << true;
    // The one row where Clear is offered. The content is a bare 16-byte header, so a summary needs
    // no ROM data behind it.
    QTest::newRow("dirty header") << QByteArray("dirty.nes") << bytes(dirty_header)
                                  << QStringLiteral("dirty.nes") << dirty_summary << true << true
                                  << true;
    // Each of the two invalid bytes is shown as U+FFFD, while the browser has to keep the bytes
    // themselves to find the file again.
    QTest::newRow("name that is not UTF-8")
        << QByteArray("\xff\xfe.nes") << bytes(ines_rom(2, 1, 0x01))
        << QStringLiteral("\ufffd\ufffd.nes") << clean << false << true << true;
    // The line feed belongs to the name and must neither split the entry nor be dropped from its
    // text.
    QTest::newRow("name with a newline")
        << QByteArray("two\nlines.nes") << bytes(ines_rom(2, 1, 0x01))
        << QStringLiteral("two\nlines.nes") << clean << false << true << true;
    // 251 letters and the four bytes of ".nes" make 255, the longest name that common Linux file
    // systems accept.
    QTest::newRow("255-byte name") << QByteArray(251, 'a') + ".nes" << bytes(ines_rom(2, 1, 0x01))
                                   << QString(251, QLatin1Char('a')) + QStringLiteral(".nes")
                                   << clean << false << true << true;
    // Data that is no ROM, whatever its bytes 7-15 would say as a header.
    const QString no_ines_rom = lines({"Not an iNES ROM."});
    // The name alone lets Split be enabled here, although the content has no signature. Only the
    // summary and Clear depend on the header.
    QTest::newRow("headerless PRG dump named .nes")
        << QByteArray("dump.nes") << bytes(zeziver::testing::patterned(32 * 1024, 9))
        << QStringLiteral("dump.nes") << no_ines_rom << false << true << true;
    // The text is longer than 16 bytes, so the header can be read and is then turned down. A
    // shorter text would end in a read error instead, which has its own test below.
    QTest::newRow("text file named .NES")
        << QByteArray("notes.NES") << QByteArray("Dear diary, today I cleaned a cartridge.")
        << QStringLiteral("notes.NES") << no_ines_rom << false << true << true;
    // Only the last extension counts. The content is a proper ROM, yet it is not described and
    // cannot be split, while Delete remains available as for any file.
    QTest::newRow("ROM name with a further extension")
        << QByteArray("game.nes.bak") << bytes(ines_rom(2, 1, 0x01))
        << QStringLiteral("game.nes.bak") << no_rom << false << false << true;
    QTest::newRow("text file") << QByteArray("notes.txt") << QByteArray("hello")
                               << QStringLiteral("notes.txt") << no_rom << false << false << true;
    // Empty content tells the test to make a folder. Folders cannot be deleted from here, so all
    // three flags are false.
    QTest::newRow("folder") << QByteArray("Roms") << QByteArray() << QStringLiteral("Roms")
                            << no_rom << false << false << false;
    // The list provides this entry by itself, so the test creates nothing for it.
    QTest::newRow("parent folder") << QByteArray("..") << QByteArray() << QStringLiteral("..")
                                   << no_rom << false << false << false;
}

void header_summary_test::clicking_an_entry_describes_it()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    QFETCH(QString, summary);
    QFETCH(bool, clear);
    QFETCH(bool, split);
    QFETCH(bool, deletable);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("first.nes", dirty_header);
    const std::string raw = name.toStdString();
    // Nothing can be created under the name "..", so only the other rows put something on disk.
    if (raw != "..") {
        if (content.isEmpty())
            fixture.make_folder(raw);
        else
            fixture.write(raw, content.toStdString());
    }
    // The filter starts out on and would hide entries such as notes.txt, which could then not be
    // clicked. The check after the click makes sure that it really went off.
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
    QVERIFY(!find_control<QCheckBox>(form, "CheckBox1")->isChecked());

    // A dirty ROM first, so that every control has something to change from.
    fixture.click_entry("first.nes");
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), dirty_summary);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isVisible());
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());

    // From here on the controls must reflect this entry alone, with nothing left from the dirty
    // ROM.
    fixture.click_entry(raw);
    QVERIFY(fixture.ui().errors.isEmpty());
    // The browser reports the name's own bytes, while the list's index gives the decoded text. For
    // the name that is not UTF-8 the two differ, so both are checked.
    QCOMPARE(form.browser().selected_entry(), raw);
    QCOMPARE(find_control<file_list_view>(form, "ListBox1")->currentIndex().data().toString(),
             shown);
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), summary);
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton5")->isVisible(), clear);
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->isEnabled(), split);
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), deletable);
    // The current ROM goes together with Split: the full path when it is enabled, and empty
    // otherwise, even if a ROM was current just before.
    QCOMPARE(form.state.rom_file, split ? fixture.path(raw) : std::string());
}

void header_summary_test::a_header_that_cannot_be_read_leaves_the_summary_data()
{
    // A separate flag is needed because empty content is a case of its own here, an empty file,
    // and cannot stand for a folder as it does in the test above.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    // One byte short of the 16 that a header takes, the largest size that still fails.
    QTest::newRow("15 bytes") << false << bytes(ines_header(1, 1).substr(0, 15))
                              << QStringLiteral("Read beyond end of file.");
    QTest::newRow("empty file") << false << QByteArray()
                                << QStringLiteral("Read beyond end of file.");
    // The name passes for a ROM, so a read is tried and fails on the folder. An ordinary folder
    // name would not be read at all.
    QTest::newRow("folder named like a ROM")
        << true << QByteArray() << QStringLiteral("File access denied.");
}

// A failed read gives one message and leaves the panel as it was, but the selection has already
// moved on. The summary, Clear and Split still belong to first.nes, while Delete and the current
// ROM path belong to bad.nes.
void header_summary_test::a_header_that_cannot_be_read_leaves_the_summary()
{
    QFETCH(bool, folder);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("first.nes", dirty_header);
    // Both helpers return the full path, which is later compared with the form's current ROM.
    const std::string bad =
        folder ? fixture.make_folder("bad.nes") : fixture.write("bad.nes", content.toStdString());
    fixture.browse();
    fixture.click_entry("first.nes");

    fixture.click_entry("bad.nes");
    // Comparing the whole list checks the wording and also that the message came only once.
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), dirty_summary);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isVisible());
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());
    // Delete follows the selected entry, not the summary: a broken file can still be deleted, a
    // folder cannot.
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), !folder);
    QCOMPARE(form.state.rom_file, bad);

    // The header still shown is first.nes's: the Advanced panel offers it for no other file.
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    // The hex box stays empty, so the header of first.nes cannot be saved into bad.nes by way of
    // this panel.
    QCOMPARE(find_control<QLineEdit>(form, "hex_box")->text(), QString());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
}

void header_summary_test::opening_and_leaving_entries_data()
{
    // A plain string literal goes into a row as a QString, so this column and the folder column
    // take literals. The QByteArray columns need their type spelled out.
    QTest::addColumn<QString>("action"); // "double click", "key" or "button"
    QTest::addColumn<QByteArray>("entry");
    // Key and modifiers matter only to the "key" action; the other rows pass 0 and none.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("folder"); // under the test folder; "<root>": the volume's root
    // Empty means that the selected name cannot be foretold, as in the volume's root, whose
    // entries depend on the machine.
    QTest::addColumn<QByteArray>("selected");
    QTest::addColumn<bool>("rom_summary"); // Label3 shows a.nes's header
    // Kept apart from the summary's column because the two can differ: the panel may go on showing
    // a header when no ROM is current any more.
    QTest::addColumn<bool>("rom_file");
    QTest::addColumn<bool>("split");

    // A row's value must have exactly the type of its column, and the column is int, so the enum
    // values are converted here.
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("double click on a folder")
        << "double click" << QByteArray("Sub") << 0 << none << "Games/NES/Sub" << QByteArray("..")
        << false << false << false;
    QTest::newRow("double click on a ROM")
        << "double click" << QByteArray("a.nes") << 0 << none << "Games/NES" << QByteArray("a.nes")
        << true << true << true;
    // Going up selects the folder just left, NES, not the first entry. Backspace and the back
    // button are expected to do the same.
    QTest::newRow("double click on ..") << "double click" << QByteArray("..") << 0 << none
                                        << "Games" << QByteArray("NES") << false << false << false;
    QTest::newRow("Enter on a folder")
        << "key" << QByteArray("Sub") << int(Qt::Key_Return) << none << "Games/NES/Sub"
        << QByteArray("..") << false << false << false;
    // The one row where the summary stays although the current ROM is dropped and Split goes off.
    // A double click on the same entry keeps all three.
    QTest::newRow("Enter on a ROM") << "key" << QByteArray("a.nes") << int(Qt::Key_Return) << none
                                    << "Games/NES" << QByteArray("a.nes") << true << false << false;
    QTest::newRow("Backspace") << "key" << QByteArray("a.nes") << int(Qt::Key_Backspace) << none
                               << "Games" << QByteArray("NES") << false << false << false;
    // The root is not below the test folder, so a marker stands in for its path until the test
    // looks it up.
    QTest::newRow("Ctrl+\\") << "key" << QByteArray("a.nes") << int(Qt::Key_Backslash) << ctrl
                             << "<root>" << QByteArray() << false << false << false;
    // With Shift held the key arrives as the bar character, not as a backslash, so it must not be
    // taken for Ctrl+\. The folder, the entry and the summary all survive the refresh.
    QTest::newRow("Ctrl+Shift+\\ only refreshes")
        << "key" << QByteArray("a.nes") << int(Qt::Key_Bar)
        << int(Qt::ControlModifier | Qt::ShiftModifier) << "Games/NES" << QByteArray("a.nes")
        << true << true << true;
    QTest::newRow("\\ alone only refreshes")
        << "key" << QByteArray("a.nes") << int(Qt::Key_Backslash) << none << "Games/NES"
        << QByteArray("a.nes") << true << true << true;
    QTest::newRow("back button") << "button" << QByteArray("a.nes") << 0 << none << "Games"
                                 << QByteArray("NES") << false << false << false;
}

// Every row starts in Games/NES with a.nes described, then clicks its entry, performs the action
// and checks where the form ended up. The click comes first because the keys act on the selected
// entry.
void header_summary_test::opening_and_leaving_entries()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, entry);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, folder);
    QFETCH(QByteArray, selected);
    QFETCH(bool, rom_summary);
    QFETCH(bool, rom_file);
    QFETCH(bool, split);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // A second folder beside NES, so that selecting NES after going up is a choice and not the
    // only possibility.
    fixture.make_folder("Games/Other");
    fixture.make_folder("Games/NES/Sub");
    fixture.write("Games/NES/a.nes", ines_rom(2, 1, 0x01));
    fixture.browse(fixture.path("Games/NES"));
    fixture.click_entry("a.nes");
    const QString summary = find_control<QLabel>(form, "Label3")->text();
    // Guards the comparison further down: had a.nes not been described, the remembered text would
    // prove nothing.
    QVERIFY(summary.startsWith(QStringLiteral("HDR: NES")));

    fixture.click_entry(entry.toStdString());
    if (action == QStringLiteral("double click"))
        fixture.double_click_entry(entry.toStdString());
    else if (action == QStringLiteral("key"))
        fixture.press_key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton2"), Qt::LeftButton);

    QVERIFY(fixture.ui().errors.isEmpty());
    // The root is looked up from the test folder, since it depends on the volume that the folder
    // lies on.
    const std::string expected_folder = folder == QStringLiteral("<root>")
                                            ? volume_root_of(fixture.folder())
                                            : fixture.path(folder.toStdString());
    QCOMPARE(form.state.listed_folder, expected_folder);
    // Whatever the action, some entry has to be selected afterwards.
    QCOMPARE(form.browser().selected_index() >= 0, true);
    // Without a known name only the position can be checked, which is the first entry.
    if (!selected.isEmpty())
        QCOMPARE(form.browser().selected_entry(), selected.toStdString());
    else
        QCOMPARE(form.browser().selected_index(), 0);
    // Compared as a bool so that one line covers both outcomes. Where the summary must be gone,
    // the next check also wants the prompt in its place, not just any other text.
    QCOMPARE(find_control<QLabel>(form, "Label3")->text() == summary, rom_summary);
    if (!rom_summary)
        QCOMPARE(find_control<QLabel>(form, "Label3")->text(), no_rom);
    QCOMPARE(!form.state.rom_file.empty(), rom_file);
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->isEnabled(), split);
    // The folder label has to follow as well. Only its end is compared, with the folder's name
    // decoded from bytes as Qt decodes file names.
    QCOMPARE(find_control<QLabel>(form, "Label4")
                 ->text()
                 .endsWith(QFile::decodeName(zeziver::name_of(expected_folder).c_str())),
             true);
}

void header_summary_test::holding_an_arrow_key_reads_where_it_is_let_go_data()
{
    // How many times the held key repeats after the first press. Each repeat moves the selection
    // one entry further down.
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QByteArray>("selected");

    // The list reads "..", then the folder "x.nes" (a read there fails), then "b.nes".
    QTest::newRow("let go past the folder") << 1 << QStringList() << QByteArray("b.nes");
    // With no repeat the selection stops on x.nes, and the release reads it, which gives the one
    // error expected.
    QTest::newRow("let go on the folder")
        << 0 << QStringList{QStringLiteral("File access denied.")} << QByteArray("x.nes");
}

void header_summary_test::holding_an_arrow_key_reads_where_it_is_let_go()
{
    QFETCH(int, repeats);
    QFETCH(QStringList, errors);
    QFETCH(QByteArray, selected);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.make_folder("x.nes");
    fixture.write("b.nes", ines_rom(2, 1, 0x01));
    fixture.browse();
    // The test counts key presses, so the order matters: from ".." one Down reaches x.nes and a
    // second reaches b.nes. Folders come before files, which is why x.nes precedes b.nes.
    QCOMPARE(fixture.entries(), (std::vector<std::string>{"..", "x.nes", "b.nes"}));

    QWidget* list = find_control<file_list_view>(form, "ListBox1");
    send_key(list, QEvent::KeyPress, Qt::Key_Down, false);
    // A held key arrives as pairs of release and press, both marked as repeats. With one repeat
    // the selection goes from x.nes to b.nes, and the marked release between them must not set off
    // a read of x.nes.
    for (int i = 0; i < repeats; ++i) {
        send_key(list, QEvent::KeyRelease, Qt::Key_Down, true);
        send_key(list, QEvent::KeyPress, Qt::Key_Down, true);
    }
    // Passing over or resting on the unreadable folder must cause no message while the key is
    // still down.
    QVERIFY(fixture.ui().errors.isEmpty());
    // The real release, not marked as a repeat, is what makes the form read the selected entry.
    send_key(list, QEvent::KeyRelease, Qt::Key_Down, false);

    QCOMPARE(fixture.ui().errors, errors);
    QCOMPARE(form.browser().selected_entry(), selected.toStdString());
    // A header is shown exactly when the read succeeded. After an error the label must not begin
    // like one.
    QCOMPARE(find_control<QLabel>(form, "Label3")->text().startsWith(QStringLiteral("HDR: ")),
             errors.isEmpty());
}

void header_summary_test::filter_leaves_the_summary_alone_and_delete_moves_it_on()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(2, 1, 0x01));
    fixture.write("dirty.nes", dirty_header);
    // A folder in the list besides the two ROMs, so that the entry taking over after the deletion
    // is not the only one left.
    fixture.make_folder("Sub");
    fixture.browse();
    fixture.click_entry("dirty.nes");

    // Changing the filter lists the folder afresh, but the description on show must outlast it.
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox1"), Qt::LeftButton);
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), dirty_summary);
    // Selects the ROM again after the filter's change, so that Delete has a definite entry to act
    // on.
    fixture.click_entry("dirty.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "DelButton"), Qt::LeftButton);
    QVERIFY(!zeziver::is_file(fixture.path("dirty.nes")));
    // The deleted ROM is no longer shown, current or cleanable: the summary follows the entry
    // selected in its place, the one before it as it was the last.
    QCOMPARE(form.browser().selected_entry(), std::string("a.nes"));
    // This rules out the old text and the next line rules out the prompt, so together they show
    // that the new entry's header was read.
    QVERIFY(find_control<QLabel>(form, "Label3")->text() != dirty_summary);
    QVERIFY(find_control<QLabel>(form, "Label3")->text().startsWith(QStringLiteral("HDR: ")));
    QCOMPARE(form.state.rom_file, fixture.path("a.nes"));
    // The header of a.nes is clean, so Clear has to disappear along with the dirty ROM.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isHidden());
    QVERIFY(fixture.ui().errors.isEmpty());
}

// Tests the panel without a form or any files: its layout, the filter's signal, and the wave,
// which stands still while Clear is shown.
void header_summary_test::summary_alone_shows_a_header_and_steps_the_wave()
{
    lone_panel_setup setup;
    summary_panel summary(&setup.window);
    summary.setGeometry(428, 45, 147, 242);
    summary.lay_out();
    // Both controls are placed from the panel's bottom edge. With a height of 242 they lie at 223
    // and 198, in the panel's own coordinates, so its offset of 45 in the window does not enter.
    QCOMPARE(find_control<QCheckBox>(summary, "CheckBox1")->y(), 242 - 19);
    QCOMPARE(find_control<QToolButton>(summary, "SpeedButton4")->y(), 242 - 44);
    // The spy has to exist before the click, because it records only what is emitted after it was
    // connected.
    QSignalSpy filter(&summary, &summary_panel::filter_toggled);
    find_control<QCheckBox>(summary, "CheckBox1")->click();
    QCOMPARE(filter.count(), 1);
    // The box starts checked, so the first click turns the filter off. The signal carries the new
    // state, which nes_only() must repeat.
    QCOMPARE(filter.at(0).at(0).toBool(), false);
    QVERIFY(!summary.nes_only());

    // A description made by hand, with no file behind it. The dirty flag is what brings up Clear.
    zeziver::NES_class info;
    info.prg_kb = 16;
    info.dirty = true;
    info.raw_header = zeziver::header_bytes_of("NES\x1a");
    summary.show_rom(info);
    // isHidden() asks only whether the button itself was hidden. isVisible() would also require
    // every parent to be on screen.
    QVERIFY(!find_control<QToolButton>(summary, "SpeedButton5")->isHidden());
    // The wave waits while Clear covers its corner.
    summary.advance_wave();
    // The step was ignored, not put off: after Clear is gone the next call gives phase 1, not 2.
    QCOMPARE(summary.wave_phase, 0);
    summary.show_no_rom();
    QCOMPARE(find_control<QLabel>(summary, "Label3")->text(), QStringLiteral("Select NES file."));
    QVERIFY(find_control<QToolButton>(summary, "SpeedButton5")->isHidden());
    summary.advance_wave();
    QCOMPARE(summary.wave_phase, 1);
}

// The list acts on a key's release, but only if the press reached it too. A stray release must
// neither read the entry again nor open it.
void header_summary_test::a_key_that_came_up_without_going_down_in_the_list_does_nothing()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom = fixture.write("a.nes", ines_rom(1, 1));
    fixture.make_folder("b.nes");
    fixture.browse();
    fixture.click_entry("a.nes");
    // With the file gone, a new read of a.nes would fail with a message, so an empty error list
    // proves that none took place.
    std::filesystem::remove(rom);
    // The release of the Escape or Enter that closed a message box lands on the list.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        // A release without a press before it, and not marked as a repeat, so it cannot be turned
        // down as a repeat.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(find_control<file_list_view>(form, "ListBox1"), &release);
    }
    QVERIFY(fixture.ui().errors.isEmpty());
    // Neither key may have moved the selection or left the folder.
    QCOMPARE(form.browser().selected_entry(), std::string("a.nes"));
    QCOMPARE(form.state.listed_folder, fixture.folder());
}

// The ROM sets many of the optional NES 2.0 fields, which gives the long summary that the
// scrolling needs.
void header_summary_test::a_nes2_summary_scrolls_and_offers_no_clear()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("vs.nes", zeziver::testing::make_rom({.prg_kb = 256,
                                                        .chr_kb = 128,
                                                        .mapper = 4,
                                                        .battery = true,
                                                        .nes2 = true,
                                                        .submapper = 1,
                                                        .prg_nvram_shift = 7,
                                                        .chr_ram_shift = 7,
                                                        .console = 1,
                                                        .console_detail = 0x12,
                                                        .timing = 1,
                                                        .misc_roms = 1,
                                                        .expansion_device = 3}));
    fixture.browse();
    fixture.click_entry("vs.nes");

    auto* summary = find_control<QLabel>(form, "Label3");
    // The arrow followed by "NES 2.0" marks the format, and the VS lines come directly after it.
    // The low half of the console detail 0x12, which is 2, selects the PPU named here.
    QVERIFY(summary->text().startsWith(QStringLiteral("HDR: NES\u2192 NES 2.0\nConsole: VS "
                                                      "System\nVS PPU: RP2C04-0001\n")));
    QVERIFY(summary->text().contains(QStringLiteral("Region: PAL\nMisc ROMs: 1\n")));
    // NES 2.0 gives meaning to the bytes that hold junk in a dirty iNES header, so values there
    // are no reason to offer Clear.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isHidden());
    // Longer than the panel: the label wraps its long lines and the panel scrolls to its end.
    auto* scroll = find_control<QScrollArea>(form, "summary_scroll");
    QVERIFY(summary->wordWrap());
    // The scroll range is set when the layout is processed, which may need further turns of the
    // event loop, hence the repeated check.
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // Wrapping must keep the label within the viewport, so that nothing is cut off at the side and
    // only vertical scrolling is needed.
    QVERIFY(summary->width() <= scroll->viewport()->width());

    const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
    // As the variable is normally unset, an ordinary run writes no picture. When it is set, a
    // failed save fails the test.
    if (!screenshots.isEmpty())
        QVERIFY(form.grab().save(QString::fromLocal8Bit(screenshots) +
                                 QStringLiteral("/nes2_summary.png")));
}

void header_summary_test::the_summary_follows_a_press_dragged_onto_another_row_data()
{
    // Both starting points matter: a press on the empty part touches no entry, while a press on
    // a.nes touches the one already selected.
    QTest::addColumn<QByteArray>("pressed"); // empty: the list's empty part below its rows

    QTest::newRow("from the empty part") << QByteArray();
    QTest::newRow("from another row") << QByteArray("a.nes");
}

void header_summary_test::the_summary_follows_a_press_dragged_onto_another_row()
{
    QFETCH(QByteArray, pressed);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(2, 1));
    fixture.write("dirty.nes", dirty_header);
    fixture.browse();
    fixture.click_entry("a.nes");
    auto* list = find_control<file_list_view>(form, "ListBox1");
    // Finds the middle of an entry's row in viewport coordinates, the ones that the mouse events
    // below use.
    const auto centre = [&](const std::string& name) {
        return list->visualRect(list->model()->index(fixture.row_of(name), 0)).center();
    };
    // Four pixels above the viewport's lower edge, well below the two ROMs' rows in a list this
    // short.
    const QPoint from = pressed.isEmpty() ? QPoint(20, list->viewport()->height() - 4)
                                          : centre(pressed.toStdString());
    // Makes sure that the point really lies under no row. If the list filled its height, the first
    // case would quietly turn into a press on an entry.
    QVERIFY(!list->indexAt(QPoint(20, list->viewport()->height() - 4)).isValid());

    // The viewport is the target, not the list, because an item view receives its mouse events
    // there.
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // A move changes no button, so the event's button is NoButton, while the set of held buttons
    // contains the left one. Without that the list would see plain hovering and not a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre("dirty.nes")),
                     QPointF(list->viewport()->mapToGlobal(centre("dirty.nes"))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    // The button comes up over dirty.nes, so the press and the release belong to different places
    // in both cases.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre("dirty.nes"));

    // The selection, the summary and the current ROM must all name the row where the drag ended. A
    // summary still showing a.nes would pair one file's header with another's name.
    QCOMPARE(form.browser().selected_entry(), std::string("dirty.nes"));
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), dirty_summary);
    QCOMPARE(form.state.rom_file, fixture.path("dirty.nes"));
    QVERIFY(fixture.ui().errors.isEmpty());
}

void header_summary_test::a_file_that_is_no_rom_offers_no_clear_and_refuses_save()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // A 6502 program: its bytes 7 and 9 would make a dirty header.
    const std::string dump =
        zeziver::testing::bytes({0x78, 0xD8, 0xA9, 0x10, 0x8D, 0x00, 0x20, 0xA2, 0xFF, 0x9A, 0xAD,
                                 0x02, 0x20, 0x10, 0xFB, 0xA9}) +
        zeziver::testing::patterned(32 * 1024 - 16, 4);
    // The 16 program bytes and the pattern add up to 32 KB, and there is no NES signature at the
    // start.
    const std::string path = fixture.write("dump.nes", dump);
    fixture.browse();
    fixture.click_entry("dump.nes");
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), lines({"Not an iNES ROM."}));
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isHidden());

    // The Advanced panel opens even for this file, so the refusal has to come from saving and not
    // from a closed panel.
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton6")->isEnabled());
    // Ticking this box is an edit, which makes Save available although the file is no ROM.
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox2"), Qt::LeftButton);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton9"), Qt::LeftButton);
    // The refusal uses the summary's words, without its closing line feed.
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("Not an iNES ROM.")});
    // The file is read back from disk and compared as a whole, so even a single byte written into
    // the program would show.
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes(dump));
    // Refused, the edit is still there to save elsewhere.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
}

// This supplies main() with the application object that widgets need. The .moc include has to
// follow because the class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(header_summary_test)
#include "header_summary_test.moc"
