// The Split panel on the real window: chips, copies, output folder, files and failures.
#include "app/browser/file_list_view.h"
#include "app/panels/split/split_panel.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "app/widgets/control_look.h"
#include "app/widgets/panel_controls.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "support/rom_image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace {

QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of a folder with its content.
std::map<std::string, std::string> files_in(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
}

// A ROM with a 512-byte trainer between its header and its PRG data.
std::string trainer_rom(int prg_units, int chr_units)
{
    const std::string plain = ines_rom(prg_units, chr_units);
    return ines_header(prg_units, chr_units, 0x04) + std::string(512, 'T') + plain.substr(16);
}

// The user moves a selector by keys: Down picks the next larger chip, Up the next smaller.
void press_rows(QComboBox* box, int steps)
{
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(box, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

void open_split_on(form_fixture& fixture, const std::string& rom_name)
{
    fixture.click_entry(rom_name);
    QTest::mouseClick(find_control<QToolButton>(fixture.form(), "SplitButton"), Qt::LeftButton);
}

// Counts paint events of a widget.
class paint_counter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class split_panel_test : public QObject {
    Q_OBJECT

  private slots:
    void chip_selectors_offer_every_chip();
    void panel_alone_splits_the_rom_of_the_state();
    void chips_and_copies_follow_the_users_choice_data();
    void chips_and_copies_follow_the_users_choice();
    void split_writes_each_chip_image_into_the_chosen_folder_data();
    void split_writes_each_chip_image_into_the_chosen_folder();
    void rom_without_usable_prg_data_is_refused_when_opening_data();
    void rom_without_usable_prg_data_is_refused_when_opening();
    void cancelled_folder_dialog_changes_nothing();
    void back_and_root_buttons_change_neither_rom_nor_folder_data();
    void back_and_root_buttons_change_neither_rom_nor_folder();
    void failed_split_shows_the_message_and_keeps_the_panel_data();
    void failed_split_shows_the_message_and_keeps_the_panel();
    void progress_bar_moves_to_the_end_and_is_painted_during_the_split();
    void closing_and_reopening_sets_the_chips_anew();
};

void split_panel_test::chips_and_copies_follow_the_users_choice_data()
{
    QTest::addColumn<int>("prg_units");
    QTest::addColumn<int>("chr_units");
    QTest::addColumn<int>("prg_steps");
    QTest::addColumn<int>("chr_steps");
    QTest::addColumn<int>("prg_row");
    QTest::addColumn<QString>("prg_copies");
    QTest::addColumn<int>("chr_row");
    QTest::addColumn<QString>("chr_copies");

    struct row {
        const char* name;
        int prg_units;
        int chr_units;
        int prg_steps;
        int chr_steps;
        int prg_row;
        QString prg_copies;
        int chr_row; // -1: the CHR RAM text
        QString chr_copies;
    };
    const row rows[] = {
        {.name = "as opened",
         .prg_units = 2,
         .chr_units = 1,
         .prg_steps = 0,
         .chr_steps = 0,
         .prg_row = 1,
         .prg_copies = QStringLiteral("x1"),
         .chr_row = 0,
         .chr_copies = QStringLiteral("x1")},
        {.name = "1 Mbit PRG",
         .prg_units = 2,
         .chr_units = 1,
         .prg_steps = 2,
         .chr_steps = 0,
         .prg_row = 3,
         .prg_copies = QStringLiteral("x4"),
         .chr_row = 0,
         .chr_copies = QStringLiteral("x1")},
        {.name = "16 Mbit CHR flash",
         .prg_units = 2,
         .chr_units = 1,
         .prg_steps = 0,
         .chr_steps = 8,
         .prg_row = 1,
         .prg_copies = QStringLiteral("x1"),
         .chr_row = 8,
         .chr_copies = QStringLiteral("x256")},
        {.name = "too small a chip goes back to the fitting one",
         .prg_units = 2,
         .chr_units = 1,
         .prg_steps = -1,
         .chr_steps = 0,
         .prg_row = 1,
         .prg_copies = QStringLiteral("x1"),
         .chr_row = 0,
         .chr_copies = QStringLiteral("x1")},
        {.name = "48 KB on 2 Mbit",
         .prg_units = 3,
         .chr_units = 2,
         .prg_steps = 2,
         .chr_steps = 0,
         .prg_row = 4,
         .prg_copies = QStringLiteral("x5"),
         .chr_row = 1,
         .chr_copies = QStringLiteral("x1")},
        {.name = "512 KB on 32 Mbit",
         .prg_units = 32,
         .chr_units = 16,
         .prg_steps = 3,
         .chr_steps = 1,
         .prg_row = 8,
         .prg_copies = QStringLiteral("x8"),
         .chr_row = 5,
         .chr_copies = QStringLiteral("x2")},
        {.name = "CHR RAM",
         .prg_units = 2,
         .chr_units = 0,
         .prg_steps = 1,
         .chr_steps = 0,
         .prg_row = 2,
         .prg_copies = QStringLiteral("x2"),
         .chr_row = -1,
         .chr_copies = QStringLiteral("ram")},
    };
    for (const row& r : rows)
        QTest::newRow(r.name) << r.prg_units << r.chr_units << r.prg_steps << r.chr_steps
                              << r.prg_row << r.prg_copies << r.chr_row << r.chr_copies;
}

void split_panel_test::chips_and_copies_follow_the_users_choice()
{
    QFETCH(int, prg_units);
    QFETCH(int, chr_units);
    QFETCH(int, prg_steps);
    QFETCH(int, chr_steps);
    QFETCH(int, prg_row);
    QFETCH(QString, prg_copies);
    QFETCH(int, chr_row);
    QFETCH(QString, chr_copies);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Game.nes", ines_header(prg_units, chr_units));
    fixture.browse();
    open_split_on(fixture, "Game.nes");
    QVERIFY(find_control<QWidget>(form, "Split_box")->isVisible());
    QVERIFY(!find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SplitButton")->isEnabled());
    QCOMPARE(find_control<QComboBox>(form, "CRT")->isEnabled(), chr_units > 0);

    press_rows(find_control<QComboBox>(form, "PRT"), prg_steps);
    if (chr_units > 0)
        press_rows(find_control<QComboBox>(form, "CRT"), chr_steps);
    QCOMPARE(find_control<QComboBox>(form, "PRT")->currentIndex(), prg_row);
    QCOMPARE(find_control<QLabel>(form, "Label22")->text(), prg_copies);
    QCOMPARE(find_control<QComboBox>(form, "CRT")->currentIndex(), chr_row);
    QCOMPARE(find_control<QLabel>(form, "Label23")->text(), chr_copies);
    if (chr_row < 0)
        QCOMPARE(find_control<QComboBox>(form, "CRT")->placeholderText(),
                 QStringLiteral("Static RAM 64kBit"));
    QVERIFY(fixture.ui().errors.isEmpty());
}

void split_panel_test::split_writes_each_chip_image_into_the_chosen_folder_data()
{
    QTest::addColumn<QByteArray>("rom_name");
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<int>("prg_steps");
    QTest::addColumn<int>("chr_steps");
    QTest::addColumn<bool>("header");
    // name, offset in the ROM, block size, copies; one file a row.
    QTest::addColumn<QList<QVariantList>>("files");

    const auto file = [](const char* name, int offset, int block, int copies) {
        return QVariantList{QByteArray(name), offset, block, copies};
    };
    QTest::newRow("chips as opened, no header file")
        << QByteArray("Game.nes") << bytes(ines_rom(2, 1)) << 0 << 0 << false
        << QList<QVariantList>{file("Game_prg.bin", 16, 32768, 1),
                               file("Game_chr.bin", 16 + 32768, 8192, 1)};
    QTest::newRow("1 Mbit PRG, 128 kbit CHR and the header")
        << QByteArray("Game.nes") << bytes(ines_rom(2, 1)) << 2 << 1 << true
        << QList<QVariantList>{file("Game_hdr.bin", 0, 16, 1),
                               file("Game_prg_x4.bin", 16, 32768, 4),
                               file("Game_chr_x2.bin", 16 + 32768, 8192, 2)};
    QTest::newRow("CHR RAM writes no CHR file")
        << QByteArray("Ram.nes") << bytes(ines_rom(1, 0)) << 1 << 0 << true
        << QList<QVariantList>{file("Ram_hdr.bin", 0, 16, 1), file("Ram_prg_x2.bin", 16, 16384, 2)};
    QTest::newRow("trainer in the header file, in no chip image")
        << QByteArray("Trainer.nes") << bytes(trainer_rom(1, 1)) << 0 << 2 << true
        << QList<QVariantList>{file("Trainer_hdr.bin", 0, 16 + 512, 1),
                               file("Trainer_prg.bin", 528, 16384, 1),
                               file("Trainer_chr_x4.bin", 528 + 16384, 8192, 4)};
    QTest::newRow("NES 2.0 8 KB PRG as opened: the data once, as Splice expects")
        << QByteArray("Small.nes")
        << bytes(zeziver::testing::make_rom({.chr_kb = 8, .nes2 = true, .prg_exponent = 13})) << 0
        << 0 << true
        << QList<QVariantList>{file("Small_hdr.bin", 0, 16, 1), file("Small_prg.bin", 16, 8192, 1),
                               file("Small_chr.bin", 16 + 8192, 8192, 1)};
    QTest::newRow("data after the CHR data goes to the rest file")
        << QByteArray("Title.nes") << bytes(ines_rom(1, 1) + "A TITLE") << 0 << 0 << false
        << QList<QVariantList>{file("Title_prg.bin", 16, 16384, 1),
                               file("Title_chr.bin", 16 + 16384, 8192, 1),
                               file("Title_rest.bin", 16 + 16384 + 8192, 7, 1)};
    QTest::newRow("name that is not UTF-8")
        << QByteArray("\xff\xe9.nes") << bytes(ines_rom(1, 1)) << 0 << 0 << false
        << QList<QVariantList>{file("\xff\xe9_prg.bin", 16, 16384, 1),
                               file("\xff\xe9_chr.bin", 16 + 16384, 8192, 1)};
}

void split_panel_test::split_writes_each_chip_image_into_the_chosen_folder()
{
    QFETCH(QByteArray, rom_name);
    QFETCH(QByteArray, rom);
    QFETCH(int, prg_steps);
    QFETCH(int, chr_steps);
    QFETCH(bool, header);
    QFETCH(QList<QVariantList>, files);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom_bytes = rom.toStdString();
    fixture.write(rom_name.toStdString(), rom_bytes);
    const std::string chips = fixture.make_folder("Chips");
    fixture.browse();
    open_split_on(fixture, rom_name.toStdString());
    press_rows(find_control<QComboBox>(form, "PRT"), prg_steps);
    press_rows(find_control<QComboBox>(form, "CRT"), chr_steps);
    if (header)
        QTest::mouseClick(find_control<clickable_label>(form, "Label18"), Qt::LeftButton);
    QCOMPARE(find_control<QCheckBox>(form, "CheckBox6")->isChecked(), header);

    fixture.ui().folder_answers.push_back(chips);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton16"), Qt::LeftButton);
    QCOMPARE(fixture.ui().folder_requests.back().second, fixture.folder());
    QCOMPARE(form.state.listed_folder, chips);
    QVERIFY(find_control<QLineEdit>(form, "Edit1")->text().endsWith(QStringLiteral("/Chips")));
    QVERIFY(find_control<QLabel>(form, "Label4")->text().endsWith(QStringLiteral("/Chips")));
    QCOMPARE(form.browser().entry(0), std::string(".."));

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton14"), Qt::LeftButton);
    QVERIFY2(fixture.ui().errors.isEmpty(), qPrintable(fixture.ui().errors.join(u' ')));
    std::map<std::string, std::string> expected;
    for (const QVariantList& row : files) {
        std::string content;
        for (int copy = 0; copy < row[3].toInt(); ++copy)
            content += rom_bytes.substr(row[1].toUInt(), row[2].toUInt());
        expected[row[0].toByteArray().toStdString()] = content;
    }
    QCOMPARE(files_in(chips), expected);
    QVERIFY(find_control<QWidget>(form, "Split_box")->isHidden());
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar1")->isHidden());
    QVERIFY(form.state.rom_file.empty());
    QVERIFY(!find_control<QToolButton>(form, "SplitButton")->isEnabled());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
}

void split_panel_test::rom_without_usable_prg_data_is_refused_when_opening_data()
{
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QString>("message");
    QTest::newRow("no PRG data") << bytes(ines_header(0, 1))
                                 << QStringLiteral("This ROM has no PRG data to split.");
    QTest::newRow("NES 2.0 PRG larger than the largest chip")
        << bytes(zeziver::testing::make_rom({.prg_kb = 4352, .chr_kb = 8, .nes2 = true}))
        << QStringLiteral("This ROM's PRG data of 4352 KB is larger than the largest chip "
                          "(4096 KB).");
}

void split_panel_test::rom_without_usable_prg_data_is_refused_when_opening()
{
    QFETCH(QByteArray, rom);
    QFETCH(QString, message);
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Game.nes", rom.toStdString());
    fixture.browse();
    open_split_on(fixture, "Game.nes");
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QVERIFY(find_control<QWidget>(form, "Split_box")->isHidden());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());
}

void split_panel_test::cancelled_folder_dialog_changes_nothing()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Game.nes", ines_rom(1, 1));
    fixture.browse();
    open_split_on(fixture, "Game.nes");
    const QString shown = find_control<QLineEdit>(form, "Edit1")->text();
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton16"), Qt::LeftButton);
    QCOMPARE(fixture.ui().folder_requests.size(), std::size_t{1});
    QCOMPARE(find_control<QLineEdit>(form, "Edit1")->text(), shown);
    QCOMPARE(form.state.listed_folder, fixture.folder());
    QVERIFY(find_control<QWidget>(form, "Split_box")->isVisible());
}

void split_panel_test::back_and_root_buttons_change_neither_rom_nor_folder_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("back") << QStringLiteral("SpeedButton2");
    QTest::newRow("root") << QStringLiteral("SpeedButton7");
}

void split_panel_test::back_and_root_buttons_change_neither_rom_nor_folder()
{
    QFETCH(QString, button);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string roms = fixture.make_folder("Roms");
    const std::string rom = ines_rom(1, 1);
    fixture.write("Roms/Game.nes", rom);
    fixture.browse(roms);
    open_split_on(fixture, "Game.nes");
    const QString shown = find_control<QLineEdit>(form, "Edit1")->text();

    QTest::mouseClick(form.findChild<QToolButton*>(button), Qt::LeftButton);
    QVERIFY(form.state.listed_folder != roms);
    QCOMPARE(find_control<QLineEdit>(form, "Edit1")->text(), shown);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton14"), Qt::LeftButton);
    QVERIFY2(fixture.ui().errors.isEmpty(), qPrintable(fixture.ui().errors.join(u' ')));
    const std::map<std::string, std::string> expected{{"Game.nes", rom},
                                                      {"Game_prg.bin", rom.substr(16, 16384)},
                                                      {"Game_chr.bin", rom.substr(16 + 16384)}};
    QCOMPARE(files_in(roms), expected);
}

void split_panel_test::failed_split_shows_the_message_and_keeps_the_panel_data()
{
    QTest::addColumn<int>("rom_length"); // -1: the ROM is gone, 0: it stays whole
    QTest::addColumn<QByteArray>("folder_in_the_way");
    QTest::addColumn<QString>("message");

    // A short ROM is refused before any image is begun; an image name that cannot be replaced
    // is named, and no image of the set replaces its earlier file.
    QTest::newRow("ROM cut inside PRG")
        << 16 + 1000 << QByteArray() << QStringLiteral("Read beyond end of file.");
    QTest::newRow("ROM cut inside CHR")
        << 16 + 16384 + 8000 << QByteArray() << QStringLiteral("Read beyond end of file.");
    QTest::newRow("ROM gone") << -1 << QByteArray() << QStringLiteral("File not found.");
    QTest::newRow("CHR image name is a folder")
        << 0 << QByteArray("Game_chr.bin") << QStringLiteral("Game_chr.bin: File access denied.");
}

void split_panel_test::failed_split_shows_the_message_and_keeps_the_panel()
{
    QFETCH(int, rom_length);
    QFETCH(QByteArray, folder_in_the_way);
    QFETCH(QString, message);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom_path = fixture.write("Game.nes", ines_rom(1, 1));
    const std::string output = fixture.make_folder("Out");
    fixture.browse();
    open_split_on(fixture, "Game.nes");
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox6"), Qt::LeftButton);
    fixture.ui().folder_answers.push_back(output);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton16"), Qt::LeftButton);
    const std::map<std::string, std::string> earlier{{"Game_hdr.bin", "earlier header"},
                                                     {"Game_prg.bin", "earlier PRG"},
                                                     {"Game_chr.bin", "earlier CHR"}};
    for (const auto& [name, content] : earlier)
        if (name != folder_in_the_way.toStdString())
            fixture.write("Out/" + name, content);
    if (!folder_in_the_way.isEmpty())
        fixture.make_folder("Out/" + folder_in_the_way.toStdString());
    if (rom_length < 0)
        std::filesystem::remove(rom_path);
    else if (rom_length > 0)
        std::filesystem::resize_file(rom_path, static_cast<std::uintmax_t>(rom_length));

    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton14"), Qt::LeftButton);
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QVERIFY(find_control<QWidget>(form, "Split_box")->isVisible());
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar1")->isVisible());
    QCOMPARE(form.state.rom_file, rom_path);
    std::map<std::string, std::string> unchanged = earlier;
    unchanged.erase(folder_in_the_way.toStdString());
    QCOMPARE(files_in(output), unchanged);
}

void split_panel_test::progress_bar_moves_to_the_end_and_is_painted_during_the_split()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Big.nes", ines_rom(32, 16));
    fixture.browse();
    open_split_on(fixture, "Big.nes");
    press_rows(find_control<QComboBox>(form, "PRT"), 3); // 32 Mbit: eight copies of 512 KB
    press_rows(find_control<QComboBox>(form, "CRT"), 4); // 16 Mbit: sixteen copies of 128 KB

    std::vector<int> values;
    bool shown_throughout = true;
    connect(find_control<QProgressBar>(form, "ProgressBar1"), &QProgressBar::valueChanged, this,
            [&](int value) {
                values.push_back(value);
                shown_throughout = shown_throughout &&
                                   find_control<QProgressBar>(form, "ProgressBar1")->isVisible();
            });
    paint_counter painted;
    find_control<QProgressBar>(form, "ProgressBar1")->installEventFilter(&painted);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton14"), Qt::LeftButton);

    QVERIFY(fixture.ui().errors.isEmpty());
    QVERIFY(shown_throughout);
    // Painted at the start and then at most once a frame, never for each of the 24 blocks
    // by rule: how many frames a split takes is the machine's business.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(!values.empty() && values.size() <= std::size_t{8 + 16});
    QCOMPARE(values.back(), 8 * 524288 + 16 * 131072);
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar1")->maximum(), values.back());
    QVERIFY(painted.paints >= 1);
}

void split_panel_test::closing_and_reopening_sets_the_chips_anew()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Game.nes", ines_rom(2, 1));
    fixture.write("Ram.nes", ines_rom(2, 0));
    fixture.browse();
    open_split_on(fixture, "Game.nes");
    press_rows(find_control<QComboBox>(form, "PRT"), 2);
    press_rows(find_control<QComboBox>(form, "CRT"), 1);
    QTest::mouseClick(find_control<QCheckBox>(form, "CheckBox6"), Qt::LeftButton);
    QCOMPARE(find_control<QLabel>(form, "Label22")->text(), QStringLiteral("x4"));
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton17"), Qt::LeftButton);
    QVERIFY(find_control<QWidget>(form, "Split_box")->isHidden());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());

    open_split_on(fixture, "Game.nes");
    QCOMPARE(find_control<QComboBox>(form, "PRT")->currentIndex(), 1);
    QCOMPARE(find_control<QLabel>(form, "Label22")->text(), QStringLiteral("x1"));
    QCOMPARE(find_control<QComboBox>(form, "CRT")->currentIndex(), 0);
    QCOMPARE(find_control<QLabel>(form, "Label23")->text(), QStringLiteral("x1"));
    QVERIFY(find_control<QCheckBox>(form, "CheckBox6")->isChecked());
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton17"), Qt::LeftButton);

    // A ROM with CHR RAM leaves the CHR row as it was until a chip is picked.
    open_split_on(fixture, "Ram.nes");
    QVERIFY(!find_control<QComboBox>(form, "CRT")->isEnabled());
    QCOMPARE(find_control<QComboBox>(form, "CRT")->currentIndex(), 0);
    QCOMPARE(find_control<QLabel>(form, "Label23")->text(), QStringLiteral("ram"));
}

void split_panel_test::panel_alone_splits_the_rom_of_the_state()
{
    lone_panel_setup setup;
    const std::string rom = zeziver::join_path(setup.folder, "game.nes");
    std::ofstream(rom, std::ios::binary) << ines_rom(2, 1);
    setup.state.rom_file = rom;
    setup.state.nes_info = zeziver::read_ines_header(rom);
    split_panel panel(&setup.window, setup.state, setup.guard, setup.host);

    QVERIFY(setup.guard.run([&] { panel.open(); }));
    QCOMPARE(setup.host.calls, std::vector<std::string>{"open"});
    QCOMPARE(find_control<QComboBox>(panel, "PRT")->currentText(),
             QStringLiteral("256kBit [27xx256]"));
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton14"), Qt::LeftButton);

    QVERIFY(setup.ui.errors.isEmpty());
    QCOMPARE(setup.host.calls, (std::vector<std::string>{
                                   "open", "folder", "released", "close",
                                   "written " + zeziver::join_path(setup.folder, "game_prg.bin") +
                                       " " + zeziver::join_path(setup.folder, "game_chr.bin")}));
    QVERIFY(std::filesystem::exists(zeziver::join_path(setup.folder, "game_prg.bin")));
    QVERIFY(std::filesystem::exists(zeziver::join_path(setup.folder, "game_chr.bin")));

    // A header without PRG data does not open the panel.
    setup.state.nes_info.prg_kb = 0;
    setup.state.nes_info.prg_bytes = 0;
    QVERIFY(!setup.guard.run([&] { panel.open(); }));
    QCOMPARE(setup.ui.errors, QStringList{QStringLiteral("This ROM has no PRG data to split.")});
    QCOMPARE(setup.host.calls.size(), std::size_t{5});
}

void split_panel_test::chip_selectors_offer_every_chip()
{
    lone_panel_setup setup;
    split_panel panel(&setup.window, setup.state, setup.guard, setup.host);
    const auto texts = [](QComboBox* box) {
        QStringList rows;
        for (int row = 0; row < box->count(); ++row)
            rows << box->itemText(row);
        return rows;
    };
    QCOMPARE(texts(find_control<QComboBox>(panel, "PRT")),
             (QStringList{QStringLiteral("128kBit [27xx128]"), QStringLiteral("256kBit [27xx256]"),
                          QStringLiteral("512kBit [27xx512]"), QStringLiteral("1MBit [27xx010]"),
                          QStringLiteral("2MBit [27xx020]"), QStringLiteral("4MBit [27xx040]"),
                          QStringLiteral("8MBit [27xx080]"), QStringLiteral("16MBit [flash]"),
                          QStringLiteral("32MBit [flash]")}));
    QCOMPARE(texts(find_control<QComboBox>(panel, "CRT")),
             (QStringList{QStringLiteral("64kBit [27xx64]"), QStringLiteral("128kBit [27xx128]"),
                          QStringLiteral("256kBit [27xx256]"), QStringLiteral("512kBit [27xx512]"),
                          QStringLiteral("1MBit [27xx010]"), QStringLiteral("2MBit [27xx020]"),
                          QStringLiteral("4MBit [27xx040]"), QStringLiteral("8MBit [27xx080]"),
                          QStringLiteral("16MBit [flash]")}));
}

QTEST_MAIN(split_panel_test)
#include "split_panel_test.moc"
