// The summary's line from the cartridge databases, read from the user's data folder.
#include "app/support/form_fixture.h"
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "support/database_fixture.h"

#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <fstream>
#include <iterator>

namespace {

using namespace zeziver::testing;

// Apart from the seed these are the options of conflicting below: 32 KB PRG, 8 KB CHR, vertical.
// The seeds run from 11 to 15 without a repeat, and a further ROM needs its own to be told apart
// by its keys.
const rom_options nrom{.prg_kb = 32, .chr_kb = 8, .vertical = true, .seed = 11};
// Mapper 4 data under a mapper 1 header.
const rom_options wrong_mapper{.prg_kb = 128, .chr_kb = 128, .mapper = 1, .seed = 12};
// Neither fixture database may gain an entry for this ROM: the "unknown" row and the disabled fill
// button rest on its absence.
const rom_options unknown{.prg_kb = 16, .chr_kb = 8, .seed = 13};
// 32 KB of CHR RAM on the board: only NES 2.0 can say it.
const rom_options chr_ram{.prg_kb = 128, .mapper = 2, .seed = 14};
// Nestopia says vertical as the header does, the NES 2.0 database horizontal.
const rom_options conflicting{.prg_kb = 32, .chr_kb = 8, .vertical = true, .seed = 15};

// Each entry is tied to its ROM by the keys computed from the same options, so changing a ROM
// above changes its entry's keys with it. The board data is typed by hand and has to be kept in
// step. The pad h="1" v="0" counts as vertical mirroring: nrom has a vertical header and is
// expected to agree.
std::string fixture_database()
{
    return nestopia_database({
        "<cartridge system=\"NES-NTSC\" " + nestopia_keys(nrom) +
            "><board type=\"NES-NROM-256\" mapper=\"0\"><prg size=\"32k\"/><chr size=\"8k\"/>"
            "<pad h=\"1\" v=\"0\"/></board></cartridge>",
        "<cartridge system=\"NES-NTSC\" " + nestopia_keys(wrong_mapper) +
            "><board type=\"NES-TLROM\" mapper=\"4\"><prg size=\"128k\"/><chr size=\"128k\"/>"
            "</board></cartridge>",
        "<cartridge system=\"NES-NTSC\" " + nestopia_keys(chr_ram) +
            "><board type=\"UNROM-512\" mapper=\"30\"><prg size=\"128k\"/>"
            "<vram size=\"32k\"/></board></cartridge>",
        "<cartridge system=\"NES-NTSC\" " + nestopia_keys(conflicting) +
            "><board type=\"NES-NROM-256\" mapper=\"0\"><prg size=\"32k\"/><chr size=\"8k\"/>"
            "<pad h=\"1\" v=\"0\"/></board></cartridge>",
    });
}

// The single entry is for conflicting, so the other ROMs are known from Nestopia's database alone.
// The title comes from the XML comment, without folder and extension: "Games\Twin (Japan).nes" is
// shown as "Twin (Japan)". The rom size is PRG plus CHR, 32768 + 8192 = 40960.
std::string fixture_nes20db()
{
    return nes20db_database({"<!-- Games\\Twin (Japan).nes --><prgrom size=\"32768\"/>"
                             "<chrrom size=\"8192\"/><rom size=\"40960\" " +
                             nes20db_keys(conflicting) +
                             "/><pcb mapper=\"0\" submapper=\"0\" mirroring=\"H\" "
                             "battery=\"0\"/><console type=\"0\" region=\"0\"/>"});
}

// The summary as the label draws it, rich text or plain.
QString shown_text(const QLabel& label)
{
    // Plain text is returned untouched, since parsing it as HTML would fold its line feeds. Rich
    // text goes through a document that drops the markup, so both kinds compare with the same
    // expected string.
    if (label.textFormat() != Qt::RichText)
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

std::string read_all(const std::string& path)
{
    // Binary mode keeps every byte as stored, which the comparisons before and after saving need.
    // A file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The expected header lines come from the program's own decoder and formatter. These tests
// therefore check the database lines and their place, not the decoding itself.
QString header_summary(const rom_options& rom)
{
    const std::string header = make_header(rom);
    zeziver::NES_class info = zeziver::decode_ines_header(header);
    // As the summary shows it: line feeds alone, the signature's 1Ah as an arrow.
    return QString::fromLatin1(zeziver::header_summary_text(info))
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QChar(0x1a), QChar(0x2192));
}

} // namespace

class database_summary_test : public QObject {
    Q_OBJECT

  private slots:
    void a_rom_in_the_database_gets_its_board_and_whether_the_header_agrees_data();
    void a_rom_in_the_database_gets_its_board_and_whether_the_header_agrees();
    void a_rom_without_databases_has_no_database_line();
    void a_database_that_cannot_be_read_is_named_once();
    void the_advanced_panel_fills_its_fields_from_the_entry_data();
    void the_advanced_panel_fills_its_fields_from_the_entry();
    void the_fill_button_is_off_for_a_rom_in_no_database();
};

void database_summary_test::
    a_rom_in_the_database_gets_its_board_and_whether_the_header_agrees_data()
{
    // An index into the array roms of the test function, so the order there and the numbers here
    // must change together. The Advanced panel's test has its own array, where 3 is another ROM.
    QTest::addColumn<int>("rom");
    QTest::addColumn<QString>("database_lines");
    QTest::addColumn<bool>("red");
    QTest::newRow("agrees") << 0 << QStringLiteral("Database: agrees\nBoard: NES-NROM-256\n")
                            << false;
    // The header says mapper 1 and the entry 4, while the sizes match, so exactly one difference
    // is counted and listed.
    QTest::newRow("differs") << 1
                             << QStringLiteral("Database: 1 difference\n"
                                               "mapper: header 1, database 4\n"
                                               "Board: NES-TLROM\n")
                             << true;
    // Without an entry there is no Board line, and being unknown is not a difference, so nothing
    // turns red.
    QTest::newRow("unknown") << 2 << QStringLiteral("Database: unknown\n") << false;
    // Nestopia's entry agrees with the header, yet a difference is reported: the NES 2.0
    // database's mirroring is the one held against the header. The board name still comes from
    // Nestopia's entry and the title from the other.
    QTest::newRow("databases disagree")
        << 3
        << QStringLiteral("Database: 1 difference\n"
                          "mirroring: header vertical, database horizontal\n"
                          "Databases disagree: mirroring\n"
                          "Board: NES-NROM-256\nTitle: Twin (Japan)\n")
        << true;
}

void database_summary_test::a_rom_in_the_database_gets_its_board_and_whether_the_header_agrees()
{
    QFETCH(int, rom);
    QFETCH(QString, database_lines);
    QFETCH(bool, red);
    // Both databases are in place before the form exists, since the form looks for them by itself.
    form_fixture fixture(
        {{"zeziver/games.xml", fixture_database()}, {"zeziver/nes20db.xml", fixture_nes20db()}});
    TForm1& form = fixture.form();
    const rom_options roms[] = {nrom, wrong_mapper, unknown, conflicting};
    fixture.write("game.nes", make_rom(roms[rom]));
    fixture.browse();
    // This runs the event loop until the databases are there. A click before that could be
    // described without its database line.
    QTRY_VERIFY(form.state.cartridge_databases);

    fixture.click_entry("game.nes");
    // Right after the HDR line, where it is seen without scrolling.
    const QString header = header_summary(roms[rom]);
    // One past the first line feed, so left() keeps the whole HDR line with its line feed and
    // mid() goes on with the next line. The database lines are expected exactly between the two.
    const qsizetype first_end = header.indexOf(u'\n') + 1;
    const auto* label = find_control<QLabel>(form, "Label3");
    QCOMPARE(shown_text(*label), header.left(first_end) + database_lines + header.mid(first_end));
    // The colour is sought in the label's raw text, because shown_text has already dropped the
    // markup.
    QCOMPARE(label->text().contains(QStringLiteral("color:#ff0000")), red);
    QVERIFY(fixture.ui().errors.isEmpty());

    // Pictures are taken only when the variable names a folder, and only for the row with the most
    // database lines. The folder must exist, or save() returns false and the test fails.
    const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
    if (!screenshots.isEmpty() && rom == 3)
        QVERIFY(form.grab().save(QString::fromLocal8Bit(screenshots) +
                                 QStringLiteral("/database_summary.png")));
}

void database_summary_test::a_rom_without_databases_has_no_database_line()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", make_rom(unknown));
    fixture.browse();
    // The state is set even when no database was found, so the same wait works here.
    QTRY_VERIFY(form.state.cartridge_databases);
    fixture.click_entry("game.nes");
    // The raw text is compared, not shown_text, so markup around an otherwise equal summary would
    // fail too.
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), header_summary(unknown));
}

void database_summary_test::a_database_that_cannot_be_read_is_named_once()
{
    // The elements of broken.xml are never closed, which makes it malformed. The good database
    // beside it shows whether one failure stops the rest.
    form_fixture fixture(
        {{"zeziver/broken.xml", "<database><game>"}, {"zeziver/games.xml", fixture_database()}});
    TForm1& form = fixture.form();
    QTRY_VERIFY(form.state.cartridge_databases);
    // Exactly one message: neither a repeat for the bad file nor one for the good file is
    // accepted.
    QCOMPARE(fixture.ui().errors.size(), 1);
    // The message gives the full path, so the expected one is built from the data folder in force
    // while the fixture lives. Only the beginning is compared, which leaves the parser's own
    // details after "malformed XML" free.
    const QString broken =
        QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/zeziver/broken.xml");
    QVERIFY2(fixture.ui().errors[0].startsWith(QStringLiteral("Cartridge database ") + broken +
                                               QStringLiteral(" skipped: malformed XML")),
             qPrintable(fixture.ui().errors[0]));

    // The other database is read all the same.
    fixture.write("game.nes", make_rom(wrong_mapper));
    // The ROM was written after the form came up, so the folder has to be listed again before the
    // entry can be clicked.
    fixture.browse();
    fixture.click_entry("game.nes");
    QVERIFY(shown_text(*find_control<QLabel>(form, "Label3"))
                .contains(QStringLiteral("\nmapper: header 1, database 4\n")));
}

void database_summary_test::the_advanced_panel_fills_its_fields_from_the_entry_data()
{
    QTest::addColumn<int>("rom");
    QTest::addColumn<QByteArray>("saved_header");
    // Only 16 header bytes are compared, so no seed is needed. Mapper 4 replaces the ROM's mapper
    // 1 and the sizes stay.
    const std::string ines = make_header({.prg_kb = 128, .chr_kb = 128, .mapper = 4});
    const std::string nes2 =
        make_header({.prg_kb = 128, .mapper = 30, .nes2 = true, .chr_ram_shift = 9});
    // The second row needs NES 2.0 to hold its CHR RAM size: a shift of 9 means 64 << 9 = 32768
    // bytes. Its ROM starts with mapper 2 and must end with the entry's 30.
    QTest::newRow("iNES: the entry fits it") << 1 << QByteArray(ines.data(), 16);
    QTest::newRow("NES 2.0: 32 KB of CHR RAM") << 3 << QByteArray(nes2.data(), 16);
}

void database_summary_test::the_advanced_panel_fills_its_fields_from_the_entry()
{
    QFETCH(int, rom);
    QFETCH(QByteArray, saved_header);
    form_fixture fixture({{"zeziver/games.xml", fixture_database()}});
    TForm1& form = fixture.form();
    // Index 3 is chr_ram here, where the summary's test has conflicting.
    const rom_options roms[] = {nrom, wrong_mapper, unknown, chr_ram};
    const std::string bytes = make_rom(roms[rom]);
    const std::string path = fixture.write("game.nes", bytes);
    fixture.browse();
    QTRY_VERIFY(form.state.cartridge_databases);
    fixture.click_entry("game.nes");

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    auto* fill = find_control<QToolButton>(form, "database_button");
    QVERIFY(fill->isEnabled());
    QTest::mouseClick(fill, Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    // Filling the fields counts as an edit, so Save becomes available just as after a change by
    // hand.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // Nothing is written until the user saves.
    QCOMPARE(read_all(path), bytes);

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton9"), Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    const std::string saved = read_all(path);
    // Saving may replace the 16 header bytes and nothing else. Comparing the whole remainder also
    // catches a change in the file's length.
    QCOMPARE(QByteArray(saved.data(), 16), saved_header);
    QCOMPARE(saved.substr(16), bytes.substr(16));
}

// The counterpart of the fill test: the databases are loaded and the ROM is readable, so only the
// missing entry can keep the button off.
void database_summary_test::the_fill_button_is_off_for_a_rom_in_no_database()
{
    form_fixture fixture({{"zeziver/games.xml", fixture_database()}});
    TForm1& form = fixture.form();
    fixture.write("game.nes", make_rom(unknown));
    fixture.browse();
    QTRY_VERIFY(form.state.cartridge_databases);
    fixture.click_entry("game.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    QVERIFY(!find_control<QToolButton>(form, "database_button")->isEnabled());
}

// The class with Q_OBJECT is defined in this .cpp, so moc's output has to be included after it, or
// its meta-object code would be missing.
QTEST_MAIN(database_summary_test)
#include "database_summary_test.moc"
