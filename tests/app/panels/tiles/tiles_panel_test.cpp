// The tiles view on the real window: opened from the information panel, tiles painted in the
// chosen palette, CHR RAM, Save as PNG and failures.
#include "app/support/form_fixture.h"
#include "examples/example_roms.h"
#include "support/rom_image.h"
#include "support/scratch_mount.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using zeziver::testing::make_header;
using zeziver::testing::rom_options;

// A tile drawn by hand: a frame of colour 3 round colour 1 with a dot of colour 2.
//   33333333 / 31111113 / 31111113 / 31122113 / 31122113 / 31111113 / 31111113 / 33333333
const std::string framed_tile =
    zeziver::testing::bytes({0xFF, 0xFF, 0xFF, 0xE7, 0xE7, 0xFF, 0xFF, 0xFF, 0xFF, 0x81, 0x81, 0x99,
                             0x99, 0x81, 0x81, 0xFF});

// A ROM of 16 KB PRG whose 8 KB CHR holds the framed tile as tile 0 and tile 257 (the second
// pattern table's second tile), every other tile blank.
std::string framed_rom(const rom_options& options = {.prg_kb = 16, .chr_kb = 8})
{
    // 8192 bytes at 16 bytes a tile make 512 tiles, tile 0 to tile 511. Both replacements below
    // put in as many bytes as they take out, so the length holds. It does not follow
    // options.chr_kb, so a caller has to leave that at 8 for header and data to agree.
    std::string chr(8192, '\0');
    chr.replace(0, 16, framed_tile);
    // Byte 4112, which is 16 past the second table's start at 4096.
    chr.replace(257 * 16, 16, framed_tile);
    // File order is header, optional 512-byte trainer, PRG, CHR. The trainer and PRG fillers are
    // not zero, so a reader that starts too early paints marks where blank tiles belong:
    // forgetting the trainer would show the last 512 PRG bytes as tiles 0 to 31.
    return make_header(options) + std::string(options.trainer ? 512 : 0, 'T') +
           std::string(static_cast<std::size_t>(options.prg_kb) * 1024, '\x77') + chr;
}

// Binary mode keeps the PNG bytes as they are on disk. A file that cannot be opened gives an empty
// string, which then fails to decode in the caller.
std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QRgb grey(int level)
{
    return qRgb(level, level, level);
}

// QTest runs the private slots as tests, so the two helpers stay in the plain private section.
// Each test builds its own fixture, and with it a fresh window, so no palette choice or queued
// answer carries over.
class tiles_panel_test : public QObject {
    Q_OBJECT

  private:
    // The file has to be written and its folder browsed before this call, because the entry is
    // clicked in the list. The button has to be enabled too: a second call while the panel is open
    // would click a disabled button.
    void open_tiles(form_fixture& fixture, const std::string& name)
    {
        fixture.click_entry(name);
        QTest::mouseClick(find_control<QToolButton>(fixture.form(), "TilesButton"), Qt::LeftButton);
    }

    // Returns a picture of the label as it is now. After a palette change it has to be fetched
    // again.
    QImage shown_sheet(TForm1& form)
    {
        return find_control<QLabel>(form, "TilesSheet")->pixmap().toImage();
    }

  private slots:
    void tiles_are_painted_where_the_tables_put_them()
    {
        form_fixture fixture;
        fixture.write("framed.nes", framed_rom());
        // Here CHR starts at 16 + 512 + 32768 = 33296, against 16 + 16384 = 16400 in the first
        // ROM, so a fixed offset cannot pass for both.
        fixture.write("trainer.nes", framed_rom({.prg_kb = 32, .chr_kb = 8, .trainer = true}));
        fixture.browse();
        for (const char* name : {"framed.nes", "trainer.nes"}) {
            open_tiles(fixture, name);
            auto* box = find_control(fixture.form(), "TilesBox");
            QVERIFY(box->isVisible());
            const QImage sheet = shown_sheet(fixture.form());
            // Two pattern tables side by side, each 16 by 16 tiles of 8 pixels, so 128 by 128.
            QCOMPARE(sheet.size(), QSize(256, 128));
            // Tile 257 is tile 1 of the right-hand table: x = 128 + 8 = 136, y = 0. Had the tiles
            // run on 32 to a row, it would be at (8, 64) instead.
            for (const QPoint corner : {QPoint(0, 0), QPoint(136, 0)}) {
                // Grey steps by 85 a colour: the frame is 3 * 85 = 255, the fill 85, the dot 170
                // and the far corner of the frame 255 again.
                QCOMPARE(sheet.pixel(corner), grey(255));
                QCOMPARE(sheet.pixel(corner + QPoint(1, 1)), grey(85));
                QCOMPARE(sheet.pixel(corner + QPoint(3, 3)), grey(170));
                QCOMPARE(sheet.pixel(corner + QPoint(7, 7)), grey(255));
            }
            // Tile 1 is blank, so its first pixel is colour 0.
            QCOMPARE(sheet.pixel(8, 0), grey(0));
            QCOMPARE(find_control<QLabel>(fixture.form(), "TilesSize")->text(),
                     QStringLiteral("8 KB\n512 tiles"));
            QVERIFY(!find_control<QToolButton>(fixture.form(), "TilesButton")->isEnabled());
            // Closing enables the button again, which the next round of the loop needs to open the
            // other ROM.
            QTest::mouseClick(find_control<QToolButton>(fixture.form(), "TilesClose"),
                              Qt::LeftButton);
            QVERIFY(!box->isVisible());
        }
    }

    void a_palette_is_chosen_by_keys()
    {
        form_fixture fixture;
        fixture.write("framed.nes", framed_rom());
        fixture.browse();
        open_tiles(fixture, "framed.nes");
        auto* palettes = find_control<QComboBox>(fixture.form(), "TilesPalette");
        QCOMPARE(palettes->currentText(), QStringLiteral("Grey"));
        palettes->setFocus();
        QTest::keyClick(palettes, Qt::Key_Down);
        QCOMPARE(palettes->currentText(), QStringLiteral("Blue"));
        // Fetched after the key press, so it holds the repainted sheet. The three pixels below are
        // colours 3, 1 and 0.
        const QImage sheet = shown_sheet(fixture.form());
        QCOMPARE(sheet.pixel(0, 0), qRgb(168, 204, 236));
        QCOMPARE(sheet.pixel(1, 1), qRgb(0, 30, 116));
        QCOMPARE(sheet.pixel(8, 0), qRgb(0, 0, 0));
    }

    void a_chr_ram_game_has_no_tiles_to_show()
    {
        form_fixture fixture;
        fixture.write("ram.nes", ines_rom(2, 0));
        fixture.browse();
        open_tiles(fixture, "ram.nes");
        // The panel still opens for such a ROM; the message stands in for the view, and there is
        // no picture to save.
        QVERIFY(find_control(fixture.form(), "TilesBox")->isVisible());
        auto* message = find_control<QLabel>(fixture.form(), "TilesNoChr");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(),
                 QStringLiteral("No CHR ROM: this game draws its tiles into CHR RAM."));
        QVERIFY(!find_control(fixture.form(), "TilesView")->isVisible());
        QVERIFY(!find_control<QToolButton>(fixture.form(), "TilesSave")->isEnabled());
    }

    void tiles_are_offered_for_a_rom_and_no_open_panel()
    {
        form_fixture fixture;
        fixture.write("framed.nes", framed_rom());
        fixture.make_folder("sub");
        // Starting one level down gives the list a parent entry to click, which is a folder and
        // not a ROM.
        fixture.browse(fixture.path("sub"));
        auto* tiles = find_control<QToolButton>(fixture.form(), "TilesButton");
        fixture.click_entry("..");
        QVERIFY(!tiles->isEnabled());
        fixture.browse();
        fixture.click_entry("framed.nes");
        QVERIFY(tiles->isEnabled());
        QTest::mouseClick(find_control<QToolButton>(fixture.form(), "SpliceButton"),
                          Qt::LeftButton);
        QVERIFY(!tiles->isEnabled());
        // The ROM is still the chosen one, so this click is enough to offer the tiles again
        // without selecting it anew.
        QTest::mouseClick(find_control<QToolButton>(fixture.form(), "SpeedButton22"),
                          Qt::LeftButton);
        QVERIFY(tiles->isEnabled());
        // Reached by the keyboard like the panel's other buttons.
        QCOMPARE(tiles->focusPolicy(), Qt::StrongFocus);
    }

    void save_as_png_writes_the_picture_in_the_palette_shown()
    {
        form_fixture fixture;
        fixture.write("framed.nes", framed_rom());
        fixture.browse();
        open_tiles(fixture, "framed.nes");
        find_control<QComboBox>(fixture.form(), "TilesPalette")->setCurrentIndex(2);
        auto* save = find_control<QToolButton>(fixture.form(), "TilesSave");

        // Cancelled: nothing written.
        QTest::mouseClick(save, Qt::LeftButton);
        // No answer is queued yet, so the dialogs double cancels, but it records the request all
        // the same.
        QCOMPARE(fixture.ui().save_requests.size(), std::size_t{1});
        // A reference into a vector that grows with each save request, so it may dangle after the
        // next click on Save. Read it before then.
        const file_dialog_request& request = fixture.ui().save_requests.back();
        QCOMPARE(request.proposed_name, QStringLiteral("framed_tiles.png"));
        QCOMPARE(request.folder, fixture.folder());
        QCOMPARE(fixture.entries().size(), std::size_t{2});

        // Chosen over an earlier file: replaced whole.
        const std::string target = fixture.write("picture.png", "old");
        // Queued after the first click, which would otherwise have taken this answer.
        fixture.ui().save_answers.push_back(target);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(fixture.ui().errors.isEmpty());
        QImage saved;
        // Decoding as PNG fails if the old three bytes are still there or still lead the file.
        QVERIFY(saved.loadFromData(QByteArray::fromStdString(read_all(target)), "PNG"));
        QCOMPARE(saved.size(), QSize(256, 128));
        QCOMPARE(saved.pixel(0, 0), qRgb(228, 196, 144));
        QCOMPARE(saved.pixel(3, 3), qRgb(212, 136, 32));
        QCOMPARE(saved.pixel(8, 0), qRgb(0, 0, 0));

        // A folder cannot take it: the message names the picture, and no file is left behind.
        fixture.ui().save_answers.push_back(fixture.path("missing/picture.png"));
        QTest::mouseClick(save, Qt::LeftButton);
        // The whole list is compared, so this also shows that the failed save reported one message
        // and not two.
        QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("picture.png: File not found.")});
        QVERIFY(!std::filesystem::exists(fixture.path("missing")));
    }

    void a_picture_that_does_not_fit_names_the_file()
    {
        form_fixture fixture;
        fixture.write("framed.nes", framed_rom());
        const std::string full = fixture.make_folder("full");
        // Declared after the fixture, so it is destroyed first, while the fixture that made the
        // folder is still alive.
        const zeziver::testing::scratch_mount small(full, 64 * 1024);
        if (!small.mounted())
            QSKIP(zeziver::testing::why_test_mounts_fail().c_str());
        // The small volume filled to its last byte.
        {
            std::ofstream filler(full + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            // The loop ends when a write or flush fails, so it relies on the small volume: the
            // skip above keeps it from filling the real disk. At most 16 blocks of 4096 bytes fit
            // in 64 KB. Flushing each block brings the failure out at once instead of leaving it
            // in the stream's buffer.
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                filler.flush();
        }
        fixture.browse();
        open_tiles(fixture, "framed.nes");
        fixture.ui().save_answers.push_back(full + "/framed_tiles.png");
        QTest::mouseClick(find_control<QToolButton>(fixture.form(), "TilesSave"), Qt::LeftButton);
        QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("framed_tiles.png: Disk full.")});
        // No partial picture stays behind.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(full))
            names.push_back(entry.path().filename().string());
        QCOMPARE(names, std::vector<std::string>{"filler"});
    }

    void the_example_letters_stand_at_their_character_codes()
    {
        form_fixture fixture;
        for (const zeziver::example_rom& rom : zeziver::example_roms())
            fixture.write(rom.name, rom.bytes);
        fixture.browse();
        open_tiles(fixture, "Mapper 300 (NES 2.0).nes");
        const QImage sheet = shown_sheet(fixture.form());
        // 1024 tiles are four tables, laid out as two rows of two.
        QCOMPARE(sheet.size(), QSize(256, 256));
        // "A" (41h) is tile 1 of row 4: its top bar in colour 3, its shadow in colour 1.
        QCOMPARE(sheet.pixel(8 + 2, 32), grey(255));
        QCOMPARE(sheet.pixel(8 + 3, 33), grey(85));
        QCOMPARE(find_control<QLabel>(fixture.form(), "TilesSize")->text(),
                 QStringLiteral("16 KB\n1024 tiles"));

        // The picture is written on request, when the variable names a folder. That folder has to
        // exist, or the save returns false and the test fails. The palette changes after the grey
        // checks, so they are not affected.
        const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
        if (!screenshots.isEmpty()) {
            find_control<QComboBox>(fixture.form(), "TilesPalette")->setCurrentIndex(1);
            QVERIFY(fixture.form().grab().save(QString::fromLocal8Bit(screenshots) +
                                               QStringLiteral("/tiles_view.png")));
        }
    }

    void a_chr_rom_beyond_the_largest_chip_shows_its_first_2048_kb()
    {
        form_fixture fixture;
        // An NES 2.0 header is needed: the plain iNES count is one byte of 8 KB units, which ends
        // at 255 * 8 = 2040 KB.
        fixture.write("big.nes",
                      zeziver::testing::make_rom({.prg_kb = 16, .chr_kb = 4096, .nes2 = true}));
        fixture.browse();
        open_tiles(fixture, "big.nes");
        // 2048 KB is 131072 tiles, or 512 tables, in 256 rows of two at 128 pixels each: 32768
        // high. The label still counts the full 4096 KB.
        QCOMPARE(shown_sheet(fixture.form()).size(), QSize(256, 256 * 128));
        QCOMPARE(find_control<QLabel>(fixture.form(), "TilesSize")->text(),
                 QStringLiteral("4096 KB\n262144 tiles\nthe first 2048 KB shown"));
    }

    void a_rom_cut_short_shows_the_message_and_no_panel()
    {
        form_fixture fixture;
        std::string rom = framed_rom();
        // The header still promises 8 KB of CHR, but 100 bytes of it are gone. The lost bytes
        // belong to blank tiles, so the length alone gives it away.
        rom.resize(rom.size() - 100);
        fixture.write("short.nes", rom);
        fixture.browse();
        open_tiles(fixture, "short.nes");
        QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("Read beyond end of file.")});
        QVERIFY(!find_control(fixture.form(), "TilesBox")->isVisible());
        QVERIFY(find_control<QToolButton>(fixture.form(), "TilesButton")->isEnabled());
    }
};

} // namespace

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tiles_panel_test)
#include "tiles_panel_test.moc"
