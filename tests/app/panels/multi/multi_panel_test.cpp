// The Multi panel on the real window: adding, reordering and removing games, the chips and
// their fill maps, the refusals, and the build.
#include "app/browser/file_list_view.h"
#include "app/panels/multi/game_list_box.h"
#include "app/panels/multi/multi_panel.h"
#include "app/panels/split/split_panel.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "app/widgets/control_look.h"
#include "app/widgets/panel_controls.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include "support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// An int, so a product such as 64 * kb stays int; the comparisons with file and string sizes
// convert it explicitly.
constexpr int kb = 1024;

// A game whose PRG and CHR bytes tell the game (seed) and the part apart.
std::string game_rom(int prg_kb, int chr_kb, int seed)
{
    // The header counts PRG in 16 KB banks and CHR in 8 KB banks, so prg_kb must be a multiple of
    // 16 and chr_kb of 8. Any other size would be rounded down in the header while the loop still
    // writes all its bytes.
    std::string rom = ines_header(prg_kb / 16, chr_kb / 8);
    // The value steps up once per 1000 bytes, which does not line up with 1024, so a block copied
    // to the wrong place compares unequal. For game_rom(32, 8, 1) byte 0 is 41, byte 1000 is 42
    // and the first CHR byte, at i = 32768, is 41 + 100 + 32 = 173. Larger sums wrap in the cast
    // to char.
    for (int i = 0; i < (prg_kb + chr_kb) * kb; ++i)
        rom += static_cast<char>(seed * 41 + (i >= prg_kb * kb ? 100 : 0) + i / 1000);
    return rom;
}

std::string prg_of(const std::string& rom, int prg_kb)
{
    // Skips the 16 header bytes. prg_kb must be the size given to game_rom, since it is not read
    // back from the header.
    return rom.substr(16, static_cast<std::size_t>(prg_kb) * kb);
}

std::string chr_of(const std::string& rom, int prg_kb)
{
    // Takes all that follows the PRG part, so a game made with 0 KB of CHR gives an empty string.
    return rom.substr(16 + static_cast<std::size_t>(prg_kb) * kb);
}

std::string read_file(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string, so a missing image shows up as a failed size or content check in the caller.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void click(QWidget* widget)
{
    // No position is given, so the click lands on the centre of the widget. The events are handled
    // before the call returns, and callers can check the result on the next line.
    QTest::mouseClick(widget, Qt::LeftButton);
}

// "+" with the chooser answering these files.
void add_through_dialog(form_fixture& fixture, const std::vector<std::string>& paths)
{
    // The answer has to be queued before the click: the click runs the panel's handler straight
    // away, and that handler asks the chooser.
    fixture.ui().open_answers.push_back(paths);
    click(find_control<QToolButton>(fixture.form(), "SpeedButton27"));
}

game_list_box* game_list(QObject& form)
{
    // Takes any QObject, so the same helper serves the whole form and a panel that stands alone.
    return find_control<game_list_box>(form, "ListBox2");
}

// The middle of a row of the game list, scrolled into view.
QPoint centre_of_game(QObject& form, int row)
{
    const QModelIndex index = game_list(form)->model()->index(row, 0);
    // Scrolling comes before visualRect, which measures in viewport coordinates and changes with
    // the scroll position. In the other order a row far down the list would give a point outside
    // the viewport.
    game_list(form)->scrollTo(index);
    return game_list(form)->visualRect(index).center();
}

void click_game(TForm1& form, int row)
{
    // An item view gets its mouse events through its viewport, so the click goes there and not to
    // the list widget itself.
    QTest::mouseClick(game_list(form)->viewport(), Qt::LeftButton, Qt::NoModifier,
                      centre_of_game(form, row));
}

std::vector<std::string> listed_games(TForm1& form)
{
    // Returns the row texts from top to bottom. The tests compare them with the paths the fixture
    // wrote, so both the order and the full path count.
    std::vector<std::string> games;
    for (int row = 0; row < game_list(form)->count(); ++row)
        games.push_back(game_list(form)->text(row).toStdString());
    return games;
}

// Picks a selector row with the keyboard, as a user does.
void pick_row(QComboBox* selector, int row)
{
    selector->setFocus();
    // Sets the row above from code, then lets the Down key make the last step. A change from code
    // does not emit QComboBox's activated signal, but a key press does. For row 5 the selector is
    // put on 4 and the key lands on 5, so row has to be at least 1.
    selector->setCurrentIndex(row - 1);
    QTest::keyClick(selector, Qt::Key_Down);
}

QImage shown_map(QLabel* image)
{
    // Renders the label as it is drawn now, so the checks see the picture the user sees and not
    // the model behind it.
    return image->grab().toImage();
}

// The border colour of a cell (its top left pixel) and its fill (its centre).
struct cell_look {
    QColor border;
    QColor fill;
};

cell_look look_of_cell(const QImage& map, int cell)
{
    // Cells lie 30 to a row, 6 pixels apart in both directions, which gives 30 x 9 = 270 cells on
    // a 180 x 54 map. Cell 248 is column 8 of row 8, so its corner is at (48, 48) and its centre
    // at (50, 50). A cell number above 269 falls outside the picture.
    const int left = 6 * (cell % 30);
    const int top = 6 * (cell / 30);
    return {map.pixelColor(left, top), map.pixelColor(left + 2, top + 2)};
}

// The map tests read these colours as follows: a red border is a game's data, a blue one the part
// of a slot that its game does not fill itself, silver around white is free room on the chip, and
// black lies beyond the chip. An aqua fill marks the selected game.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor silver(192, 192, 192);
const QColor aqua(0, 255, 255);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

bool has_red_pixel(const QImage& image, const QRect& area)
{
    // Both loops include their last value because QRect::bottom() and right() name the last pixel
    // inside the rectangle. The match is exact, so a blended shade of red at a glyph's edge does
    // not count.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == red)
                return true;
    return false;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot it is named after. Each test builds its own fixture, so no list
// or panel is carried over. The environment variables set by use_desktop_folders do outlast their
// test, which is why it matters that the test calling it is declared last.
class multi_panel_test : public QObject {
    Q_OBJECT

  private slots:
    void closing_follows_the_list_selection_again();
    void panel_alone_lists_games_in_its_model_and_builds_from_two();
    void opening_shows_an_empty_list_on_the_smallest_chips();
    void added_games_fill_the_maps_in_list_order_data();
    void added_games_fill_the_maps_in_list_order();
    void up_down_and_remove_move_the_selection_with_the_game();
    void refused_files_are_explained_and_leave_the_list_consistent_data();
    void refused_files_are_explained_and_leave_the_list_consistent();
    void chips_follow_the_list_and_the_automatic_choice();
    void chr_rom_caption_switches_the_chr_image();
    void tooltip_names_the_game_under_the_pointer();
    void build_writes_both_images_into_the_chosen_folder();
    void a_refused_game_is_named_as_the_list_names_it();
    void browsing_while_open_does_not_move_the_build();
    void a_full_list_closes_plus_and_marks_its_map();
    void playable_rom_is_off_and_the_build_writes_only_the_images();
    void playable_rom_shows_the_menu_slot_writes_the_rom_and_plays_it();
};

// Stands in for the desktop: records the files it was asked to open.
class fake_desktop : public QObject {
    Q_OBJECT

  public:
    // Kept in the order of the calls, with repeats, so a test can tell one opening from two.
    QList<QUrl> opened;

  public slots:
    // Found by its name through the meta-object when Qt hands over a URL, so it must stay a slot
    // called open that takes a QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

// The desktop's association files in folders of the test's own, beside the system's file
// types.
void use_desktop_folders(const std::string& root)
{
    // Each variable points to a folder of the same name below root, for the whole process.
    // Associations set up on the machine running the tests therefore cannot decide whether Play is
    // enabled.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        qputenv(name, QByteArray::fromStdString(zeziver::join_path(root, name)));
    // Of the four folders this is the one created here. XDG_DATA_DIRS no longer names the system's
    // share folder, so the link brings the file type database back without the system's
    // applications. Creating a link that already exists throws, so root has to be a fresh folder.
    const std::string data = zeziver::join_path(root, "XDG_DATA_DIRS");
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink("/usr/share/mime", zeziver::join_path(data, "mime"));
}

void multi_panel_test::opening_shows_an_empty_list_on_the_smallest_chips()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    click(find_control<QToolButton>(form, "MultiButton"));

    QVERIFY(find_control<QWidget>(form, "MultiBox")->isVisible());
    QVERIFY(!find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "MultiButton")->isEnabled());
    QCOMPARE(game_list(form)->count(), 0);
    // 128 kBit is 16 KB, one cell of the PRG map, and 64 kBit is 8 KB, one cell of the CHR map.
    // That is why cell 0 is free and cell 1 is already off the chip on both maps below.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentText(),
             QStringLiteral("128kBit [27xx128]"));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox3")->currentText(),
             QStringLiteral("64kBit [27xx64]"));
    // Nine rows, each chip twice the one before: row 3 of the PRG selector is 16 KB * 8 = 128 KB
    // and row 8 is 4096 KB. The CHR selector runs from 8 KB to 2048 KB in the same way.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->count(), 9);
    QCOMPARE(find_control<QComboBox>(form, "ComboBox3")->itemText(8),
             QStringLiteral("16MBit [flash]"));
    QVERIFY(find_control<QCheckBox>(form, "CheckBox7")->isChecked());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton27")->isEnabled());
    // These need a game or an output folder first. As the other tests use them, SpeedButton28
    // removes the selected game, 13 moves it up, 8 moves it down and 18 builds; 27 adds games, 19
    // chooses the folder and 26 closes the panel.
    for (QToolButton* off : {find_control<QToolButton>(form, "SpeedButton28"),
                             find_control<QToolButton>(form, "SpeedButton13"),
                             find_control<QToolButton>(form, "SpeedButton8"),
                             find_control<QToolButton>(form, "SpeedButton18")})
        QVERIFY(!off->isEnabled());
    QVERIFY(find_control<QLineEdit>(form, "Edit2")->text().isEmpty());
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar2")->isHidden());
    // One white capacity cell on each map, the rest black.
    for (QLabel* image :
         {find_control<QLabel>(form, "Image5"), find_control<QLabel>(form, "Image6")}) {
        const QImage map = shown_map(image);
        QCOMPARE(map.size(), QSize(180, 54));
        QCOMPARE(look_of_cell(map, 0).border, silver);
        QCOMPARE(look_of_cell(map, 0).fill, white);
        // The sixth pixel in each direction is the gap between cells, so it stays black next to a
        // free cell.
        QCOMPARE(map.pixelColor(5, 5), black);
        QCOMPARE(look_of_cell(map, 1).border, black);
    }

    // Closing has to give back what opening took away: the file list and the button that opens the
    // panel.
    click(find_control<QToolButton>(form, "SpeedButton26"));
    QVERIFY(find_control<QWidget>(form, "MultiBox")->isHidden());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "MultiButton")->isEnabled());
    QVERIFY(fixture.ui().errors.isEmpty());
}

void multi_panel_test::added_games_fill_the_maps_in_list_order_data()
{
    // The column names and types must match the QFETCH and QTEST calls of the test, which look
    // them up by name at run time.
    QTest::addColumn<int>("cell");
    QTest::addColumn<QColor>("prg_border");
    QTest::addColumn<QColor>("prg_fill");
    QTest::addColumn<QColor>("chr_border");
    QTest::addColumn<QColor>("chr_fill");

    struct row {
        const char* name;
        int cell;
        QColor prg_border;
        QColor prg_fill;
        QColor chr_border;
        QColor chr_fill;
    };
    // A PRG cell stands for 16 KB and a CHR cell for 8 KB. The largest PRG is 32 KB, so three
    // slots take 96 KB and need the 128 KB chip: cells 0 to 5 are slots, 6 and 7 are free. Three
    // CHR slots of 8 KB take 24 KB of a 32 KB chip: cells 0 to 2 are slots, 3 is free and 4 onward
    // is off the chip.
    const row rows[] = {
        // A (32 KB PRG, 8 KB CHR, selected), B (16, 8), C (32, CHR RAM): PRG on 128 KB, CHR on
        // 32 KB, each slot the size of the largest game.
        {.name = "A's first cell",
         .cell = 0,
         .prg_border = red,
         .prg_fill = aqua,
         .chr_border = red,
         .chr_fill = aqua},
        {.name = "A's second PRG cell",
         .cell = 1,
         .prg_border = red,
         .prg_fill = aqua,
         .chr_border = red,
         .chr_fill = black},
        {.name = "B's data, C's missing CHR",
         .cell = 2,
         .prg_border = red,
         .prg_fill = black,
         .chr_border = blue,
         .chr_fill = black},
        {.name = "B repeated, empty CHR chip",
         .cell = 3,
         .prg_border = blue,
         .prg_fill = black,
         .chr_border = silver,
         .chr_fill = white},
        {.name = "C",
         .cell = 5,
         .prg_border = red,
         .prg_fill = black,
         .chr_border = black,
         .chr_fill = black},
        {.name = "free PRG chip",
         .cell = 6,
         .prg_border = silver,
         .prg_fill = white,
         .chr_border = black,
         .chr_fill = black},
    };
    // The whole test runs again for each row, with a new window and new files, and looks at one
    // cell per run.
    for (const row& r : rows)
        QTest::newRow(r.name) << r.cell << r.prg_border << r.prg_fill << r.chr_border << r.chr_fill;
}

void multi_panel_test::added_games_fill_the_maps_in_list_order()
{
    QFETCH(int, cell);
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::vector<std::string> games = {fixture.write("a.nes", game_rom(32, 8, 1)),
                                            fixture.write("b.nes", game_rom(16, 8, 2)),
                                            fixture.write("c.nes", game_rom(32, 0, 3))};
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, games);

    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(listed_games(form), games);
    // The first game added to an empty list becomes the selected one. It sits at the top, so
    // moving up is off while moving down is on.
    QCOMPARE(game_list(form)->current_row(), 0);
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentText(),
             QStringLiteral("1MBit [27xx010]"));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox3")->currentText(),
             QStringLiteral("256kBit [27xx256]"));
    QVERIFY(find_control<QToolButton>(form, "SpeedButton28")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton13")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton8")->isEnabled());
    // The last request the fake chooser received. The reference is read before any other dialog is
    // asked for, which could move the stored requests.
    const file_dialog_request& request = fixture.ui().open_requests.back();
    QVERIFY(request.multiple);
    QVERIFY(request.filters.startsWith(QStringLiteral("iNES files (*.nes)")));

    const cell_look prg = look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), cell);
    const cell_look chr = look_of_cell(shown_map(find_control<QLabel>(form, "Image6")), cell);
    // QTEST compares with the value of the named column in the current data row.
    QTEST(prg.border, "prg_border");
    QTEST(prg.fill, "prg_fill");
    QTEST(chr.border, "chr_border");
    QTEST(chr.fill, "chr_fill");
}

void multi_panel_test::up_down_and_remove_move_the_selection_with_the_game()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string a = fixture.write("a.nes", game_rom(16, 8, 1));
    // B is the largest, so all slots are 32 KB, two PRG cells each: row 0 has cells 0 and 1, row 1
    // has cells 2 and 3. The cell numbers checked below follow from this.
    const std::string b = fixture.write("b.nes", game_rom(32, 8, 2));
    const std::string c = fixture.write("c.nes", game_rom(16, 8, 3));
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {a, b, c});

    click_game(form, 1);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton13")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton8")->isEnabled());
    // B's cells are aqua once it is selected.
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 2).fill, aqua);

    click(find_control<QToolButton>(form, "SpeedButton13"));
    // B and A have changed places and the selection went with B, so the aqua fill is now in cell 0
    // while cell 2, now A's, has lost it.
    QCOMPARE(listed_games(form), (std::vector<std::string>{b, a, c}));
    QCOMPARE(game_list(form)->current_row(), 0);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton13")->isEnabled());
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 0).fill, aqua);
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 2).fill, black);

    // A key released in the list refreshes with the row it moved to.
    QTest::keyClick(game_list(form), Qt::Key_Up);
    // The Up key on the top row has nowhere to go, so the model stays on row 0. The Down key then
    // selects A on row 1.
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.selected, 0);
    QTest::keyClick(game_list(form), Qt::Key_Down);
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.selected, 1);
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 2).fill, aqua);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton13")->isEnabled());
    click(find_control<QToolButton>(form, "SpeedButton13"));
    QCOMPARE(listed_games(form), (std::vector<std::string>{a, b, c}));

    // Two clicks carry A from row 0 to row 2. The second click moves A again because the first one
    // left it selected; had the selection stayed on row 0, B would have moved instead.
    click(find_control<QToolButton>(form, "SpeedButton8"));
    click(find_control<QToolButton>(form, "SpeedButton8"));
    QCOMPARE(listed_games(form), (std::vector<std::string>{b, c, a}));
    QCOMPARE(game_list(form)->current_row(), 2);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton8")->isEnabled());

    // Removing the first game selects the last; the slots keep B's size after it went.
    click_game(form, 0);
    click(find_control<QToolButton>(form, "SpeedButton28"));
    QCOMPARE(listed_games(form), (std::vector<std::string>{c, a}));
    QCOMPARE(game_list(form)->current_row(), 1);
    // The selection left on the last row after a removal lets the button be clicked again at once:
    // these two clicks take out A, then C.
    click(find_control<QToolButton>(form, "SpeedButton28"));
    click(find_control<QToolButton>(form, "SpeedButton28"));
    QCOMPARE(game_list(form)->count(), 0);
    // With the list empty the largest PRG size is still B's 32 KB: removing games does not shrink
    // it.
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.max_prg_kb, 32);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton28")->isEnabled());
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 0).fill, white);
    QVERIFY(fixture.ui().errors.isEmpty());
}

void multi_panel_test::refused_files_are_explained_and_leave_the_list_consistent_data()
{
    QTest::addColumn<QString>("bad_name");
    QTest::addColumn<QByteArray>("bad_bytes");
    QTest::addColumn<int>("games_after");
    QTest::addColumn<QString>("message");
    // A batch of three is added to a list of one, with the bad file in the middle. A header that
    // cannot be read turns the whole batch away, so 1 game remains. In the rows that expect 2, the
    // header can be read but the game is refused, so the game ahead of it is kept and the one
    // after it is dropped.
    QTest::newRow("short file") << QStringLiteral("short.nes") << QByteArray("NES\x1a", 4) << 1
                                << QStringLiteral("Read beyond end of file.");
    QTest::newRow("text file") << QStringLiteral("notes.txt") << QByteArray("hello") << 1
                               << QStringLiteral("Read beyond end of file.");
    QTest::newRow("no PRG ROM")
        << QStringLiteral("empty.nes")
        << QByteArray::fromStdString(ines_header(0, 1) + std::string(8 * kb, 'c')) << 2
        << QStringLiteral("\"empty.nes\" and the file chosen after it were not added: its "
                          "header gives no PRG ROM.");
    // The same refusal as above with an accented letter in the name, which has to survive the trip
    // from the file system into the message.
    QTest::newRow("a name beyond ASCII")
        << QStringLiteral("Pokémon.nes")
        << QByteArray::fromStdString(ines_header(0, 1) + std::string(8 * kb, 'c')) << 2
        << QStringLiteral("\"Pokémon.nes\" and the file chosen after it were not added: its "
                          "header gives no PRG ROM.");
    // 255 banks of 16 KB are 4080 KB. As the third game it would make every slot that large, 3 *
    // 4080 = 12240 KB. The file holds just 16 bytes after its header, so this refusal rests on the
    // sizes the header states and not on the length of the file.
    QTest::newRow("slots beyond the largest chip")
        << QStringLiteral("huge.nes")
        << QByteArray::fromStdString(ines_header(255, 0) + std::string(16, 'h')) << 2
        << QStringLiteral("\"huge.nes\" and the file chosen after it were not added: the list "
                          "is full, its PRG slots would need more than 4096 KB.");
}

void multi_panel_test::refused_files_are_explained_and_leave_the_list_consistent()
{
    QFETCH(QString, bad_name);
    QFETCH(QByteArray, bad_bytes);
    QFETCH(int, games_after);
    QFETCH(QString, message);
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string first = fixture.write("first.nes", game_rom(16, 8, 1));
    const std::string second = fixture.write("second.nes", game_rom(16, 8, 2));
    const std::string bad = fixture.write(bad_name.toStdString(), bad_bytes.toStdString());
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {first});

    // The first game comes again after the bad file, to show that nothing behind a refused file
    // gets in.
    add_through_dialog(fixture, {second, bad, first});

    // Compares the whole list of errors, so a second message for the same batch would fail too.
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QCOMPARE(game_list(form)->count(), games_after);
    QCOMPARE(static_cast<int>(panel_of<multi_panel>(form).state.multigame.games.size()),
             games_after);
    // The map shows exactly the games listed.
    const QImage map = shown_map(find_control<QLabel>(form, "Image5"));
    // Each game takes one 16 KB cell. One game exactly fills the 16 KB chip and two fill the 32 KB
    // chip, so the last game's cell is red and the cell after it is off the chip, not free.
    QCOMPARE(look_of_cell(map, games_after - 1).border, red);
    QCOMPARE(look_of_cell(map, games_after).border, black);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton27")->isEnabled());
}

void multi_panel_test::chips_follow_the_list_and_the_automatic_choice()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string game = fixture.write("g.nes", game_rom(32, 8, 1));
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {game, game, game});
    // Three slots of 32 KB take 96 KB. Row 2, with 64 KB, is too small, so row 3, with 128 KB, is
    // chosen. Listing the same file three times is allowed and gives three slots.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentIndex(), 3);

    // A larger chip by hand: the slots grow to fill it.
    pick_row(find_control<QComboBox>(form, "ComboBox2"), 5);
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentIndex(), 5);
    // Row 5 holds 512 KB. Slots of 4 * 32 = 128 KB take 384 KB, or 24 cells. A factor of 5 would
    // also fit, at 480 KB, yet 4 is expected, so the factor is not simply the quotient of the two
    // sizes.
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.prg_slot_factor, 4);
    // Cell 23 ends the third slot and is drawn as data, although a game's own 32 KB cover two
    // cells. Cell 24 is the first free one.
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 23).border, red);
    QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, "Image5")), 24).fill, white);

    // A chip too small goes straight back to the one that holds the list.
    pick_row(find_control<QComboBox>(form, "ComboBox2"), 1);
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentIndex(), 3);

    pick_row(find_control<QComboBox>(form, "ComboBox2"), 6);
    // A click on the caption ticks CheckBox8, the automatic choice. Ticking it acts at once: the
    // PRG chip drops from row 6 to the smallest that holds the list, and the factor returns to 1.
    click(find_control<clickable_label>(form, "Label29"));
    QVERIFY(find_control<QCheckBox>(form, "CheckBox8")->isChecked());
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentIndex(), 3);
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.prg_slot_factor, 1);
    pick_row(find_control<QComboBox>(form, "ComboBox3"), 7);
    // With the automatic choice on, a larger CHR chip picked by hand does not stay. Three slots of
    // 8 KB take 24 KB, so row 2, with 32 KB, comes back.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox3")->currentIndex(), 2);
    click(find_control<QCheckBox>(form, "CheckBox8"));
    QVERIFY(!find_control<QCheckBox>(form, "CheckBox8")->isChecked());
    QVERIFY(fixture.ui().errors.isEmpty());
}

void multi_panel_test::chr_rom_caption_switches_the_chr_image()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    click(find_control<QToolButton>(form, "MultiButton"));
    click(find_control<clickable_label>(form, "Label28"));
    QVERIFY(!find_control<QCheckBox>(form, "CheckBox7")->isChecked());
    QVERIFY(!find_control<QComboBox>(form, "ComboBox3")->isEnabled());
    // The caption reaches further than the check box: the model no longer wants a CHR image and
    // the CHR chip cannot be chosen. The second click undoes it.
    QVERIFY(!panel_of<multi_panel>(form).state.multigame.chr_image);
    click(find_control<clickable_label>(form, "Label28"));
    QVERIFY(find_control<QCheckBox>(form, "CheckBox7")->isChecked());
    QVERIFY(find_control<QComboBox>(form, "ComboBox3")->isEnabled());
}

void multi_panel_test::tooltip_names_the_game_under_the_pointer()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string game = fixture.write("tip.nes", game_rom(16, 8, 1));
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {game});
    QWidget* viewport = game_list(form)->viewport();
    QTest::mouseMove(viewport, centre_of_game(form, 0));
    // The check is repeated until it holds or times out, since a simulated mouse move may reach
    // the list some time after the call.
    QTRY_COMPARE(game_list(form)->toolTip(), QString::fromStdString(game));
    // A point near the bottom edge, below the single row, where there is no game to name.
    QTest::mouseMove(viewport, QPoint(10, viewport->height() - 2));
    QTRY_VERIFY(game_list(form)->toolTip().isEmpty());
}

void multi_panel_test::build_writes_both_images_into_the_chosen_folder()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string a = game_rom(32, 8, 1);
    const std::string b = game_rom(16, 8, 2);
    const std::string c = game_rom(32, 0, 3);
    const std::vector<std::string> games = {fixture.write("a.nes", a), fixture.write("b.nes", b),
                                            fixture.write("c.nes", c)};
    const std::string out = fixture.make_folder("out");
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {games[0]});

    fixture.ui().folder_answers.push_back(out);
    click(find_control<QToolButton>(form, "SpeedButton19"));
    // Choosing the output folder also takes the window's file list there.
    QCOMPARE(form.state.listed_folder, out);
    QVERIFY(find_control<QLineEdit>(form, "Edit2")->text().endsWith(QStringLiteral("out")));
    // The folder rule wants two games; adding one more turns the button on.
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton18")->isEnabled());
    add_through_dialog(fixture, {games[1], games[2]});
    QVERIFY(find_control<QToolButton>(form, "SpeedButton18")->isEnabled());

    click(find_control<QToolButton>(form, "SpeedButton18"));

    QVERIFY(fixture.ui().errors.isEmpty());
    const std::string prg = read_file(zeziver::join_path(out, "RER_Multi_prg.bin"));
    const std::string chr = read_file(zeziver::join_path(out, "RER_Multi_chr.bin"));
    // The images are as long as the slots, not the chip: 3 * 32 = 96 KB of PRG although the
    // selected chip holds 128 KB.
    QCOMPARE(prg.size(), std::size_t{96 * kb});
    // B has 16 KB for a 32 KB slot, so it is written twice in a row. The games follow each other
    // in list order.
    QVERIFY(prg == prg_of(a, 32) + prg_of(b, 16) + prg_of(b, 16) + prg_of(c, 32));
    QCOMPARE(chr.size(), std::size_t{24 * kb});
    // C has no CHR of its own, so its 8 KB slot is filled with zero bytes. This keeps the slots of
    // both images in step with the list.
    QVERIFY(chr == chr_of(a, 32) + chr_of(b, 16) + std::string(8 * kb, '\0'));
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar2")->isVisible());
    // Progress counts kilobytes over both images: 96 + 24 = 120.
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar2")->maximum(), 120);
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar2")->value(), 120);

    // A game that went away stops the next build, and the images stay as they were.
    std::filesystem::remove(games[1]);
    click(find_control<QToolButton>(form, "SpeedButton18"));
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("File not found.")});
    // The missing game is second in the list, after one that can still be read. An output file
    // opened or written before that was noticed would now be shorter than the first build's.
    QVERIFY(read_file(zeziver::join_path(out, "RER_Multi_prg.bin")) == prg);

    click(find_control<QToolButton>(form, "SpeedButton26"));
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar2")->isHidden());
}

// A game's name in a refusal reads as the file list shows it, whatever the words around it.
void multi_panel_test::a_refused_game_is_named_as_the_list_names_it()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string first = fixture.write("first.nes", game_rom(16, 8, 1));
    const std::string game = fixture.write("Pokémon.nes", game_rom(16, 8, 2));
    const std::string out = fixture.make_folder("out");
    click(find_control<QToolButton>(form, "MultiButton"));
    fixture.ui().folder_answers.push_back(out);
    click(find_control<QToolButton>(form, "SpeedButton19"));
    add_through_dialog(fixture, {first, game});
    QVERIFY(game_list(form)->text(1).endsWith(QStringLiteral("/Pokémon.nes")));

    // Cuts off the 8 KB of CHR that the header still promises. The file is shortened after it was
    // added, so it is in the list and the build is what refuses it.
    std::filesystem::resize_file(game, 16 + 16 * kb);
    click(find_control<QToolButton>(form, "SpeedButton18"));

    QCOMPARE(fixture.ui().errors,
             QStringList{QStringLiteral("\"Pokémon.nes\" is shorter than its header says.")});
}

// The panel keeps the output folder it shows: the toolbar's back button ("<-", enabled while
// the panel is open) moves only the browser. (The root button is left out: a build it
// redirected would write into the root of a real volume.)
void multi_panel_test::browsing_while_open_does_not_move_the_build()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::vector<std::string> games = {fixture.write("a.nes", game_rom(16, 8, 1)),
                                            fixture.write("b.nes", game_rom(16, 8, 2))};
    const std::string out = fixture.make_folder("out");
    fixture.browse();
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, games);
    fixture.ui().folder_answers.push_back(out);
    click(find_control<QToolButton>(form, "SpeedButton19"));
    const QString shown = find_control<QLineEdit>(form, "Edit2")->text();

    click(find_control<QToolButton>(form, "SpeedButton2"));
    // Choosing the folder had moved the browser to out. Going back returns it to the fixture's
    // folder, so from here the browser and the panel point to different places, which gives the
    // checks below their meaning.
    QCOMPARE(form.state.listed_folder, fixture.folder());
    QCOMPARE(find_control<QLineEdit>(form, "Edit2")->text(), shown);
    click(find_control<QToolButton>(form, "SpeedButton18"));

    QVERIFY2(fixture.ui().errors.isEmpty(), qPrintable(fixture.ui().errors.join(u' ')));
    QVERIFY(std::filesystem::exists(zeziver::join_path(out, "RER_Multi_prg.bin")));
    QVERIFY(std::filesystem::exists(zeziver::join_path(out, "RER_Multi_chr.bin")));
    // The images must be absent from the folder the browser lists now, not just present in the
    // chosen one.
    QVERIFY(!std::filesystem::exists(
        zeziver::join_path(form.state.listed_folder, "RER_Multi_prg.bin")));
}

void multi_panel_test::a_full_list_closes_plus_and_marks_its_map()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // 64 games of up to 64 KB PRG fill the 32 MBit PRG chip; their CHR, up to 24 KB a slot,
    // leaves the 16 MBit CHR chip partly free.
    const struct {
        const char* name;
        int prg_kb;
        int chr_kb;
    } kinds[] = {{"quest.nes", 64, 24},
                 {"racer.nes", 32, 8},
                 {"puzzle.nes", 16, 0},
                 {"shooter.nes", 64, 16}};
    std::vector<std::string> games;
    // Four files are written and the other 60 entries repeat their paths, so i % 4 tells what any
    // game is: game 5 is like kinds[1] and game 62 like kinds[2].
    for (int i = 0; i < 64; ++i) {
        const auto& kind = kinds[i % 4];
        games.push_back(i < 4 ? fixture.write(kind.name, game_rom(kind.prg_kb, kind.chr_kb, i))
                              : games[static_cast<std::size_t>(i % 4)]);
    }
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, games);
    click_game(form, 5);

    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(find_control<QComboBox>(form, "ComboBox2")->currentText(),
             QStringLiteral("32MBit [flash]"));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox3")->currentText(),
             QStringLiteral("16MBit [flash]"));
    // 64 slots of 64 KB are exactly the 4096 KB of the largest PRG chip, so no further game fits.
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton27")->isEnabled());
    const QImage prg = shown_map(find_control<QLabel>(form, "Image5"));
    const QImage chr = shown_map(find_control<QLabel>(form, "Image6"));
    // The area is the lower right corner of the map. The chip's 256 cells end with cell 255, which
    // starts at x = 90, so red at x = 100 or beyond comes from the mark for a full chip and not
    // from a cell's border. The CHR chip has room left and gets no mark.
    QVERIFY(has_red_pixel(prg, QRect(100, 47, 80, 7)));
    QVERIFY(!has_red_pixel(chr, QRect(100, 47, 80, 7)));
    // Game 62 has 16 KB PRG in a 64 KB slot; game 63 16 KB CHR in a 24 KB slot.
    QCOMPARE(look_of_cell(prg, 248).border, red);
    QCOMPARE(look_of_cell(prg, 249).border, blue);
    QCOMPARE(look_of_cell(chr, 190).border, red);
    QCOMPARE(look_of_cell(chr, 191).border, blue);
    QCOMPARE(look_of_cell(chr, 192).fill, white);
    // Game 5 (32 KB PRG, 8 KB CHR) is selected: its 4 PRG cells are half red, half blue.
    QCOMPARE(look_of_cell(prg, 20).fill, aqua);
    QCOMPARE(look_of_cell(prg, 21).border, red);
    QCOMPARE(look_of_cell(prg, 21).fill, aqua);
    QCOMPARE(look_of_cell(prg, 22).border, blue);

    // The whole PRG chip's worth is built.
    fixture.ui().folder_answers.push_back(fixture.folder());
    click(find_control<QToolButton>(form, "SpeedButton19"));
    click(find_control<QToolButton>(form, "SpeedButton18"));
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(std::filesystem::file_size(fixture.path("RER_Multi_prg.bin")),
             std::uintmax_t{4096} * kb);
    // 16 KB of CHR fills its 24 KB slot with a copy and a half: every slot is whole, and the
    // image and the progress reach the size the map shows.
    QCOMPARE(std::filesystem::file_size(fixture.path("RER_Multi_chr.bin")),
             std::uintmax_t{24 * 64} * kb);
    // 64 KB of PRG and 24 KB of CHR for each of 64 games, 5632 KB in all.
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar2")->maximum(), (64 + 24) * 64);
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar2")->value(), (64 + 24) * 64);

    const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
    // The picture is saved on request: without the variable nothing is written. The folder it
    // names must exist, as a failed save fails the test.
    if (!screenshots.isEmpty())
        QVERIFY(
            find_control<QWidget>(form, "MultiBox")
                ->grab()
                .save(QString::fromLocal8Bit(screenshots) + QStringLiteral("/multi_panel.png")));
}

void multi_panel_test::panel_alone_lists_games_in_its_model_and_builds_from_two()
{
    lone_panel_setup setup;
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = zeziver::join_path(setup.folder, name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is returned and a panel can read it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string a = write("a.nes", game_rom(16, 8, 1));
    const std::string b = write("b.nes", game_rom(16, 8, 2));
    // Works on objects that belong to setup, so it is declared after setup and thus destroyed
    // before it.
    multi_panel panel(&setup.window, setup.state, setup.guard, setup.host);
    panel.open();
    QCOMPARE(setup.host.calls, std::vector<std::string>{"open"});

    setup.ui.open_answers = {{a}};
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton27"), Qt::LeftButton);
    setup.ui.folder_answers = {setup.folder};
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton19"), Qt::LeftButton);
    // The fake host records the calls in order. The exact comparison also shows that adding a game
    // does not call the host.
    QCOMPARE(setup.host.calls, (std::vector<std::string>{"open", "folder chosen " + setup.folder}));
    QCOMPARE(game_list(panel)->count(), 1);
    QCOMPARE(game_list(panel)->text(0), QString::fromStdString(a));
    // One game makes no multigame cartridge.
    QVERIFY(!find_control<QToolButton>(panel, "SpeedButton18")->isEnabled());

    setup.ui.open_answers = {{b}};
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton27"), Qt::LeftButton);
    QCOMPARE(game_list(panel)->count(), 2);
    QCOMPARE(game_list(panel)->text(1), QString::fromStdString(b));
    QVERIFY(find_control<QToolButton>(panel, "SpeedButton18")->isEnabled());
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton18"), Qt::LeftButton);
    QVERIFY(setup.ui.errors.isEmpty());
    QVERIFY(std::filesystem::exists(zeziver::join_path(setup.folder, "RER_Multi_prg.bin")));
}

void multi_panel_test::closing_follows_the_list_selection_again()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string chosen = fixture.write("A.nes", game_rom(16, 8, 1));
    // Differs from A.nes in PRG size, so the label checked after closing tells which of the two
    // games the window describes.
    const std::string other = fixture.write("C.nes", game_rom(32, 8, 2));
    fixture.browse();
    fixture.click_entry("A.nes");
    click(find_control<QToolButton>(form, "MultiButton"));
    add_through_dialog(fixture, {other});
    // Reading the games' headers leaves the window's current ROM as it was.
    QCOMPARE(form.state.rom_file, chosen);
    click(find_control<QToolButton>(form, "SpeedButton26"));

    QCOMPARE(form.browser().selected_entry(), std::string("A.nes"));
    QCOMPARE(form.state.rom_file, chosen);
    QVERIFY(find_control<QLabel>(form, "Label3")->text().contains(QStringLiteral("PRG: 16Kb")));
    QVERIFY(find_control<QToolButton>(form, "SplitButton")->isEnabled());
    click(find_control<QToolButton>(form, "SplitButton"));
    // The split panel takes its game from the window's current ROM, so it opens on A.nes and not
    // on the game last read by this panel.
    QCOMPARE(panel_of<split_panel>(form).state.rom_file, chosen);
    QCOMPARE(find_control<QLabel>(form, "SplitRomName")->text(), QStringLiteral("A.nes"));
}

void multi_panel_test::playable_rom_is_off_and_the_build_writes_only_the_images()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string out = fixture.make_folder("out");
    click(find_control<QToolButton>(form, "MultiButton"));
    QVERIFY(!find_control<QCheckBox>(form, "PlayableBox")->isChecked());
    add_through_dialog(fixture, {fixture.write("a.nes", game_rom(16, 8, 1)),
                                 fixture.write("b.nes", game_rom(32, 8, 2))});
    fixture.ui().folder_answers.push_back(out);
    click(find_control<QToolButton>(form, "SpeedButton19"));
    click(find_control<QToolButton>(form, "SpeedButton18"));
    QVERIFY(fixture.ui().errors.isEmpty());
    // The folder was made for this build alone and is compared as a whole, so any additional file,
    // such as a playable ROM, would fail.
    QCOMPARE(zeziver::testing::sorted_entries(out),
             (std::vector<std::string>{"RER_Multi_chr.bin", "RER_Multi_prg.bin"}));
    QVERIFY(!find_control<QToolButton>(form, "PlayButton")->isEnabled());
}

void multi_panel_test::playable_rom_shows_the_menu_slot_writes_the_rom_and_plays_it()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string desktop = fixture.make_folder("desktop");
    use_desktop_folders(desktop);
    fake_desktop player;
    // Sends file URLs to player.open instead of starting a program on the machine. The handler
    // refers to a local object, so it is unregistered at the end of the test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &player, "open");
    const std::string out = fixture.make_folder("out");
    click(find_control<QToolButton>(form, "MultiButton"));
    click(find_control<clickable_label>(form, "PlayableLabel"));
    QVERIFY(find_control<QCheckBox>(form, "PlayableBox")->isChecked());

    // A game the board cannot run is refused when it is added.
    add_through_dialog(
        fixture, {fixture.write("mmc1.nes", ines_header(2, 1, 0x10) + std::string(40 * kb, '\0'))});
    QCOMPARE(fixture.ui().errors.size(), 1);
    // The third argument of ines_header above, 0x10, holds the low four bits of the mapper number
    // in its upper half, which gives mapper 1.
    QVERIFY(fixture.ui().errors[0].contains(QStringLiteral("it uses mapper 1")));

    const std::string a = game_rom(16, 8, 1);
    add_through_dialog(
        fixture, {fixture.write("alpha.nes", a), fixture.write("beta.nes", game_rom(32, 8, 2))});
    // The menu's slot comes first in both maps, in yellow; the games follow it.
    const QColor yellow(255, 255, 0);
    // With the menu, the three PRG slots of 32 KB are cells 0-1, 2-3 and 4-5, and the three CHR
    // slots of 8 KB are cells 0, 1 and 2. Cell 2 therefore belongs to a game on both maps: alpha
    // on the PRG map, beta on the CHR map.
    for (const char* map : {"Image5", "Image6"}) {
        QCOMPARE(look_of_cell(shown_map(find_control<QLabel>(form, map)), 0).fill, yellow);
        QVERIFY(look_of_cell(shown_map(find_control<QLabel>(form, map)), 2).fill != yellow);
    }
    // The name offered is the file name without its ending, in capitals. The text typed next is
    // added to it, and the ROM is expected to hold both in capitals.
    QCOMPARE(find_control<QLineEdit>(form, "NameEdit")->text(), QStringLiteral("ALPHA"));
    QTest::keyClicks(find_control<QLineEdit>(form, "NameEdit"), QStringLiteral(" One"));
    QTest::keyClicks(find_control<QLineEdit>(form, "TitleEdit"), QStringLiteral("Two games"));

    fixture.ui().folder_answers.push_back(out);
    click(find_control<QToolButton>(form, "SpeedButton19"));
    click(find_control<QToolButton>(form, "SpeedButton18"));
    // The one error is still the mapper refusal from above: neither the later games nor the build
    // added another.
    QCOMPARE(fixture.ui().errors.size(), 1);
    const std::string rom = read_file(zeziver::join_path(out, "RER_Multi.nes"));
    // Three PRG slots of 32 KB need 96 KB and three CHR slots of 8 KB need 24 KB. The ROM has the
    // full 128 KB and 32 KB of the chips that hold them, plus the 16 header bytes.
    QCOMPARE(rom.size(), std::size_t{16 + 128 * kb + 32 * kb});
    // After the four signature bytes come 8 banks of 16 KB PRG and 4 banks of 8 KB CHR, matching
    // the size checked above.
    QVERIFY(rom.substr(0, 8) == std::string("NES\x1a\x08\x04\x10\xe8", 8));
    QVERIFY(rom.substr(16 + 5, 9) == "TWO GAMES");
    QVERIFY(rom.substr(16 + 33 + 2, 9) == "ALPHA ONE");
    // The menu has the first 32 KB slot, so alpha starts at 32 KB into the PRG, and its 16 KB are
    // written twice to fill the slot.
    QVERIFY(rom.substr(16 + 32 * kb, 32 * kb) == prg_of(a, 16) + prg_of(a, 16));
    // With the playable ROM on, the PRG image is the ROM's whole PRG part, menu included, so both
    // outputs carry the same data.
    QVERIFY(read_file(zeziver::join_path(out, "RER_Multi_prg.bin")) == rom.substr(16, 128 * kb));

    // No program for NES ROMs: Play stays grey. With one, Play hands it the ROM.
    QVERIFY(!find_control<QToolButton>(form, "PlayButton")->isEnabled());
    const std::string config = zeziver::join_path(desktop, "XDG_CONFIG_HOME");
    // use_desktop_folders set the variable but did not make this folder, so until now there was no
    // association to find.
    std::filesystem::create_directories(config);
    std::ofstream(zeziver::join_path(config, "mimeapps.list"))
        << "[Default Applications]\napplication/x-nes-rom=nestopia.desktop;\n";
    // The association is written after the first build, so the test builds again before it expects
    // Play to be enabled. No application entry of that name is put into the test's folders: the
    // association alone is enough.
    click(find_control<QToolButton>(form, "SpeedButton18"));
    QVERIFY(find_control<QToolButton>(form, "PlayButton")->isEnabled());
    click(find_control<QToolButton>(form, "PlayButton"));
    QCOMPARE(player.opened, QList<QUrl>{QUrl::fromLocalFile(
                                QString::fromStdString(zeziver::join_path(out, "RER_Multi.nes")))});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

// Supplies main() with the application object that widgets need. The .moc include holds the
// meta-object code for the two Q_OBJECT classes defined here, so it has to come after them.
QTEST_MAIN(multi_panel_test)
#include "multi_panel_test.moc"
