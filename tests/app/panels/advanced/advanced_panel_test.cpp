// The Advanced panel driven as a user drives it: opening on clean and dirty ROMs, typing into
// the fields, picking a mapper by name, toggling flags, and Save, Reload, Generate and Clear.
#include "app/browser/file_list_view.h"
#include "app/panels/advanced/advanced_panel.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/widgets/radio_group.h"
#include "editor/hex_text.h"
#include "header/ines_header.h"
#include "header/mapper_names.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "support/database_like_headers.h"
#include "support/rom_image.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

namespace {

// The mark Label20 is never hidden in these tests: whether the header counts as modified is read
// from its text colour. Red means the built header differs from the reference.
const QColor modified_colour{200, 55, 55};
// Colour of the mark once the panel has been opened and nothing differs. A panel that was built
// but not opened yet gives 44, 44, 44 instead, which the table of controls checks.
const QColor unmodified_colour{45, 45, 45};

// The size is passed along because ROM content is full of zero bytes; a conversion from a bare
// char pointer would stop at the first one, for a clean header after byte 6.
QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes an explicit size so the text is not measured up to a zero byte. The callers pass 16, one
// character for each header byte.
QString latin1(const char* text, qsizetype size)
{
    return QString::fromLatin1(text, size);
}

// Reads each part as Latin-1, so a byte such as 1Ah stays one character and can be compared with
// what hdr_box holds.
QStringList texts(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list.append(QString::fromLatin1(part));
    return list;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives "<missing>" and not an
// empty string, so a comparison with expected content fails with a telling text, and a missing
// file is not mistaken for an empty one.
std::string file_content(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// Bytes 7 to 15 hold a ripper's tag: dirty and archaic, so byte 7's text gives no mapper
// digit: mapper 0.
const std::string dirty_header = std::string("NES\x1a\x08\x10\x01") + "DiskDude!";

// The ROM without its 16 header bytes, to be put behind a hand-made header. The sizes are in
// header units of 16 KB and 8 KB: (8, 16) gives 128 KB of PRG and 128 KB of CHR.
std::string rom_data(int prg_units, int chr_units)
{
    return ines_rom(prg_units, chr_units).substr(16);
}

// Each byte takes three characters, two digits and a blank, the last one included. Byte n
// therefore starts at character 3 * n, and the whole text is 48 characters long.
const QString standard_hex = QStringLiteral("4E 45 53 1A 02 01 01 00 00 00 00 00 00 00 00 00 ");
// The nine bytes from 44 to 21 are the letters of the tag "DiskDude!". Rows that expect this text
// unchanged prove that the panel wrote nothing over the tag.
const QString dirty_hex = QStringLiteral("4E 45 53 1A 08 10 01 44 69 73 6B 44 75 64 65 21 ");
// What Generate builds: the four signature bytes followed by twelve zeros, so no PRG, no CHR,
// mapper 0 and no flags.
const QString generated_hex = QStringLiteral("4E 45 53 1A 00 00 00 00 00 00 00 00 00 00 00 00 ");

QColor mark_colour(TForm1& form)
{
    return find_control<QLabel>(form, "Label20")->palette().color(QPalette::WindowText);
}

// Sends a real press and release to the middle of the widget, so the panel's handlers run as for a
// user. Clicking an edit also moves the focus to it, which is what makes the field left behind
// check its entry.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Clicks into the field, selects its text and types over it; an empty text deletes it.
void type_into(QLineEdit* edit, const QString& text)
{
    // The click comes first so the field has the focus before keys arrive. With everything
    // selected by Ctrl+A, the first typed character replaces the old text.
    click(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text would send no key at all and leave the old text selected but in place, so
    // deleting needs its own key. Otherwise the characters arrive one by one, and the panel sees
    // each step: "100" passes through "1" and "10".
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// Opens the selector's list, walks down to a mapper's name and takes it with Enter.
void pick_mapper(TForm1& form, int mapper)
{
    click(find_control<QComboBox>(form, "ComboBox1"));
    QAbstractItemView* view = find_control<QComboBox>(form, "ComboBox1")->view();
    // The list opens in a window of its own, and keys must wait until it is on screen. A failed
    // check here returns from this helper only; the failure is still recorded, but the calling
    // test runs on.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // Starts from the current row and only goes down, so the mapper must not lie before the
    // current one. Row and mapper number are the same: from 0 to mapper 4 takes four presses.
    for (int row = find_control<QComboBox>(form, "ComboBox1")->currentIndex(); row < mapper; ++row)
        QTest::keyClick(view, Qt::Key_Down);
    // Moving through the list alone does not choose anything; Enter takes the highlighted row and
    // closes the list.
    QTest::keyClick(view, Qt::Key_Return);
}

// A user's action on a control of the panel: typing into an edit, a click on anything else,
// "pick N" in the mapper selector.
void act(TForm1& form, const QString& control, const QString& input)
{
    // The selector needs a sequence of keys, not one click. The number is what follows the first
    // blank, so "pick 4" gives 4.
    if (control == QStringLiteral("ComboBox1")) {
        pick_mapper(form, input.section(QLatin1Char(' '), 1).toInt());
        return;
    }
    // Looked up as a plain QWidget because the name may belong to an edit, a label, a check box or
    // one item of a radio group. The edit is told apart afterwards by its type.
    QWidget* widget = form.findChild<QWidget*>(control);
    // A misspelt name in a table row ends the action here with the name in the message. The caller
    // goes on, and its own checks then run against an unchanged panel.
    QVERIFY2(widget, qPrintable(control));
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        type_into(edit, input);
    else
        click(widget);
}

QString hex_of(TForm1& form)
{
    return find_control<QLineEdit>(form, "hex_box")->text();
}

// Order of the list: header characters, PRG, CHR, RAM, mapper. The expected lists follow the same
// order, and opening_fills_every_field relies on the mapper being last.
QStringList fields_of(TForm1& form)
{
    return {find_control<QLineEdit>(form, "hdr_box")->text(),
            find_control<QLineEdit>(form, "prg_box")->text(),
            find_control<QLineEdit>(form, "chr_box")->text(),
            find_control<QLineEdit>(form, "ram_box")->text(),
            find_control<QLineEdit>(form, "mapp_box")->text()};
}

// Ticks of CheckBox2 (battery), CheckBox3 (four-screen), CheckBox4 (trainer), CheckBox5 (VS).
QString ticks_of(TForm1& form)
{
    QString ticks;
    // The digits come in the order of this list. "0001" thus means that the VS flag is the one
    // ticked, and "1111" that all four are.
    for (QCheckBox* box :
         {find_control<QCheckBox>(form, "CheckBox2"), find_control<QCheckBox>(form, "CheckBox3"),
          find_control<QCheckBox>(form, "CheckBox4"), find_control<QCheckBox>(form, "CheckBox5")})
        ticks += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return ticks;
}

// Opens the panel along the user's path: list the folder, select the entry, press the tool button.
// The file must exist before the call, or there is no entry to click. With ".." no ROM is selected
// and the panel opens without a file.
void open_panel_on(form_fixture& fixture, const std::string& name)
{
    fixture.browse();
    fixture.click_entry(name);
    click(find_control<QToolButton>(fixture.form(), "SpeedButton4"));
}

// The item of a radio group that shows checked, -1 when none does.
int checked_item(const radio_group* group)
{
    // Goes by position in the group, so the result can be compared with the bit's meaning: item 0
    // of RadioGroup1 is Vertical and item 1 is Horizontal.
    for (int i = 0; i < group->buttons()->buttons().size(); ++i)
        if (group->item(i)->isChecked())
            return i;
    return -1;
}

} // namespace

// Qt Test runs the private slots one after another and, where a slot has a partner ending in
// _data, once for each row of that table. QFETCH finds a value by its column name, so the names in
// both must agree. Each run builds its own fixture or setup, and no test depends on what another
// one left behind.
class advanced_panel_test : public QObject {
    Q_OBJECT

  private slots:
    void save_under_the_open_panel_keeps_the_browser_and_tools_off();
    void panel_alone_edits_and_saves_the_header_in_place();
    void controls_show_their_texts_hints_and_colours_data();
    void controls_show_their_texts_hints_and_colours();
    void selectors_offer_their_choices();
    void opening_fills_every_field_data();
    void opening_fills_every_field();
    void opening_without_a_whole_header_leaves_the_panel_inert_data();
    void opening_without_a_whole_header_leaves_the_panel_inert();
    void every_change_rebuilds_the_header_data();
    void every_change_rebuilds_the_header();
    void a_bad_number_waits_and_is_reported_once_data();
    void a_bad_number_waits_and_is_reported_once();
    void an_entry_is_checked_when_the_field_is_left();
    void a_nes2_mapper_above_255_keeps_its_number_after_another_rom();
    void database_like_headers_stay_identical_data();
    void database_like_headers_stay_identical();
    void save_writes_only_the_header_data();
    void save_writes_only_the_header();
    void save_failures_are_reported_data();
    void save_failures_are_reported();
    void generate_puts_a_clear_header_into_the_panel();
    void saving_a_generated_header_data();
    void saving_a_generated_header();
    void reload_discards_edits_and_reads_the_file_again();
    void clear_cleans_the_dirty_header_data();
    void clear_cleans_the_dirty_header();
    void the_panel_keeps_its_file_when_the_browser_moves();
    void closing_restores_the_window_and_reopening_discards_edits();
    void nes2_header_opens_in_nes2_mode_and_saves_only_what_was_edited();
    void convert_goes_both_ways_and_asks_before_losing_values();
};

// The state of a panel that was built but never opened. The number fields show 0 and there is no
// file behind the panel yet.
void advanced_panel_test::controls_show_their_texts_hints_and_colours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Compared for buttons and check boxes, where it must match the tool tip; an empty hint there
    // means that no tool tip is set. Labels and edits are not checked for one.
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");

    const QColor silver{192, 192, 192};
    const QColor aqua{0, 255, 255};
    const QColor red{255, 0, 0};
    const QColor black{0, 0, 0};
    // The name serves twice, as the row's tag and as the object name to look up, so a failure
    // names the control directly. Most controls have no hint and are enabled, hence the defaults.
    const auto control = [&](const char* name, const char* text, const QColor& c,
                             const char* hint = "", bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                            << QString::fromLatin1(hint) << c << enabled;
    };

    control("Label19", "HEX record", silver);
    control("hex_box", "", black);
    control("Label13", "Full record", silver);
    control("full_box", "", black);
    control("Label6", "Header", silver);
    control("hdr_box", "", black);
    control("Label7", "PRG", silver);
    control("prg_box", "0", black);
    control("Label8", "CHR", silver);
    control("chr_box", "0", black);
    control("Label14", "RAM", silver);
    control("ram_box", "0", black);
    control("Label15", "Mapper", silver);
    control("mapp_box", "0", black);
    control("Label12", "VS-System cartridge", aqua);
    control("Label11", "A 512-byte trainer", aqua);
    control("Label10", "Four-screen VRAM", aqua);
    control("Label9", "Battery-backed RAM", aqua);
    // One step darker than the colour the mark takes once a panel has been opened, so this row
    // needs its own value and not unmodified_colour.
    control("Label20", "**Modified**", QColor(44, 44, 44));
    control("CheckBox5", "", black);
    control("CheckBox4", "", black);
    control("CheckBox3", "", black);
    control("CheckBox2", "", silver);
    // Enabled from the start, unlike the three buttons below: a new header needs no file, while
    // Clear, Reload and Save have nothing to work on before a header is there.
    control("SpeedButton12", "Generate", red, "Generate new clear iNes header");
    control("SpeedButton6", "Clear", QColor(0, 255, 0), "Clear iNes header", false);
    control("SpeedButton10", "Reload", QColor(0, 128, 192), "Reload iNes header from file", false);
    control("SpeedButton9", "Save", red, "Save iNes header", false);
    control("SpeedButton11", "X", red);
    // The empty text of the radio groups and the selector is not compared, as they are neither
    // label, edit nor button. Their captions and items are checked by
    // selectors_offer_their_choices.
    control("RadioGroup1", "", red);
    control("RadioGroup2", "", red);
    control("ComboBox1", "", black);
}

void advanced_panel_test::selectors_offer_their_choices()
{
    lone_panel_setup setup;
    advanced_panel form(&setup.window, setup.state, setup.guard, setup.host);
    // One row for each known mapper, in order, so that the row number is the mapper number. The
    // other tests count on this when they compare currentIndex with a mapper.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->count(), zeziver::mapper_count);
    for (int mapper = 0; mapper < zeziver::mapper_count; ++mapper) {
        // The name is a view that need not end in a zero byte, so its size is handed on in the
        // comparison.
        const std::string_view name = zeziver::mapper_names[static_cast<std::size_t>(mapper)];
        QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->itemText(mapper),
                 QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Without an edit of its own the selector can only give numbers that have a row. A mapper
    // without a name has to be typed into mapp_box.
    QVERIFY(!find_control<QComboBox>(form, "ComboBox1")->isEditable());
    // The order of the items is part of the expectation: item 0 of Mirroring stands for a set bit
    // 0 in byte 6, and item 1 of Region for PAL. Swapped items would turn the meaning of every
    // choice around.
    const struct {
        radio_group* group;
        QString caption;
        QStringList items;
    } groups[] = {
        {find_control<radio_group>(form, "RadioGroup1"),
         QStringLiteral("Mirroring"),
         {QStringLiteral("Vertical"), QStringLiteral("Horizontal")}},
        {find_control<radio_group>(form, "RadioGroup2"),
         QStringLiteral("Region"),
         {QStringLiteral("NTSC"), QStringLiteral("PAL")}},
    };
    for (const auto& g : groups) {
        QCOMPARE(g.group->caption(), g.caption);
        // The caption is a label inside the group, so it is checked as what is shown on screen,
        // besides the value that caption() returns.
        auto* caption = g.group->findChild<QLabel*>();
        QVERIFY(caption && !caption->isHidden());
        QCOMPARE(caption->text(), g.caption);
        for (int i = 0; i < g.items.size(); ++i) {
            QCOMPARE(g.group->item(i)->text(), g.items.at(i));
            // An item that reached beyond the group would be cut off at its edge.
            QVERIFY(g.group->rect().contains(g.group->item(i)->geometry()));
        }
        // Before open() neither item is chosen, since no header has been read that could decide
        // it.
        QCOMPARE(checked_item(g.group), -1);
    }
}

void advanced_panel_test::controls_show_their_texts_hints_and_colours()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);

    // Where each control stands is the panel's own: panel_fit_test holds every panel's
    // controls inside it, apart and uncut. The panel as the window builds it on first opening.
    lone_panel_setup setup;
    advanced_panel panel(&setup.window, setup.state, setup.guard, setup.host);
    auto* control = panel.findChild<QWidget*>(name);
    QVERIFY(control);
    // The control must sit directly on the panel and not inside some box between them.
    QCOMPARE(control->parentWidget(), &panel);
    QCOMPARE(control->isEnabled(), enabled);
    // The colour group is named because the result would otherwise depend on the control's state:
    // a disabled button such as Save would answer with its disabled colour.
    QCOMPARE(control->palette().color(QPalette::Active, QPalette::WindowText), colour);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), text);
        // The two record fields only display what the others build; every other edit in the table
        // must accept typing.
        QCOMPARE(edit->isReadOnly(),
                 name == QStringLiteral("hex_box") || name == QStringLiteral("full_box"));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->toolTip(), hint);
    }
}

void advanced_panel_test::opening_fills_every_field_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<int>("mirroring");
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("clear");

    struct row {
        const char* name;
        QByteArray content;
        QString hex;
        // Zero bytes are written as dots. Some of these literals are split after a hex escape,
        // because a following letter from A to F would be read as one more digit of it: "\x1e"
        // directly before "A" would no longer be the byte 1Eh.
        QString full;
        QStringList fields;
        QString ticks;
        int mirroring;
        int region;
        bool clear;
    };
    // In the second row byte 6 is 1E: battery 02, trainer 04, four-screen 08 and the mapper's low
    // digit 1; bit 0 is clear, so the mirroring is horizontal. Byte 7 is 41: high digit 4 and the
    // VS flag, giving mapper 4 * 16 + 1 = 65. In the dirty row bytes 8 and 9 are letters, 69 and
    // 73; read as numbers they would give 105 RAM units and PAL, but the fields must show RAM 0
    // and NTSC.
    const row rows[] = {
        {.name = "clean standard ROM",
         .content = bytes(ines_rom(2, 1, 0x01)),
         .hex = standard_hex,
         .full = latin1("NES\x1a\x02\x01\x01.........", 16),
         .fields = texts({"NES\x1a", "32", "8", "0", "0"}),
         .ticks = QString::fromUtf8("0000"),
         .mirroring = 0,
         .region = 0,
         .clear = false},
        {.name = "every flag, mapper 65, PRG RAM, PAL",
         .content = bytes(ines_header(1, 2, 0x1E, 0x41, 2, 0x01)),
         .hex = QString::fromUtf8("4E 45 53 1A 01 02 1E 41 02 01 00 00 00 00 00 00 "),
         .full = latin1("NES\x1a\x01\x02\x1e"
                        "A\x02\x01......",
                        16),
         .fields = texts({"NES\x1a", "16", "16", "16", "65"}),
         .ticks = QString::fromUtf8("1111"),
         .mirroring = 1,
         .region = 1,
         .clear = false},
        {.name = "dirty header",
         .content = bytes(dirty_header + rom_data(8, 16)),
         .hex = dirty_hex,
         .full = latin1("NES\x1a\x08\x10\x01"
                        "DiskDude!",
                        16),
         .fields = texts({"NES\x1a", "128", "128", "0", "0"}),
         .ticks = QString::fromUtf8("0000"),
         .mirroring = 0,
         .region = 0,
         .clear = true},
        {.name = "zero byte in the signature",
         .content = bytes(std::string(1, '\0') + ines_header(1, 1).substr(1)),
         .hex = QString::fromUtf8("00 45 53 1A 01 01 00 00 00 00 00 00 00 00 00 00 "),
         .full = latin1(".ES\x1a\x01\x01..........", 16),
         .fields = texts({".ES\x1a", "16", "8", "0", "0"}),
         .ticks = QString::fromUtf8("0000"),
         .mirroring = 1,
         .region = 0,
         .clear = false},
    };
    // The values go into the columns by position, so this order has to follow the addColumn calls
    // above.
    for (const row& r : rows)
        QTest::newRow(r.name) << r.content << r.hex << r.full << r.fields << r.ticks << r.mirroring
                              << r.region << r.clear;
}

void advanced_panel_test::opening_fills_every_field()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, hex);
    QFETCH(QString, full);
    QFETCH(QStringList, fields);
    QFETCH(QString, ticks);
    QFETCH(int, mirroring);
    QFETCH(int, region);
    QFETCH(bool, clear);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", content.toStdString());
    open_panel_on(fixture, "game.nes");

    QVERIFY(fixture.ui().errors.isEmpty());
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    QCOMPARE(hex_of(form), hex);
    // The expected text goes through the same conversion as the panel's, since bytes without a
    // visible character of their own, such as 1Ah, are shown by a substitute.
    QCOMPARE(find_control<QLineEdit>(form, "full_box")->text(),
             visible_bytes_text(latin1_bytes(full)));
    QCOMPARE(fields_of(form), fields);
    // The last of the five fields is the mapper number, and the selector's row must agree with it.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), fields.last().toInt());
    QCOMPARE(ticks_of(form), ticks);
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup1")), mirroring);
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup2")), region);
    // Clear is offered for the dirty header alone. The row with a broken signature is odd but has
    // no tag, so the button stays off there.
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton6")->isEnabled(), clear);
    QCOMPARE(mark_colour(form), unmodified_colour);
    // Freshly read means equal to the file: nothing to save. Reload is on all the same, as there
    // is a file to read again.
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton4")->isEnabled());
    // While the panel is open, the list, the drive selector and the other tools are locked, so the
    // user cannot start another tool from the window. The casts give the entries the one type that
    // a braced list needs.
    for (QWidget* off : {static_cast<QWidget*>(find_control<file_list_view>(form, "ListBox1")),
                         static_cast<QWidget*>(find_control<QComboBox>(form, "DiskBox")),
                         static_cast<QWidget*>(find_control<QToolButton>(form, "DelButton")),
                         static_cast<QWidget*>(find_control<QToolButton>(form, "SplitButton")),
                         static_cast<QWidget*>(find_control<QToolButton>(form, "SpliceButton")),
                         static_cast<QWidget*>(find_control<QToolButton>(form, "MultiButton")),
                         static_cast<QWidget*>(find_control<QToolButton>(form, "AboutButton"))})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
}

void advanced_panel_test::opening_without_a_whole_header_leaves_the_panel_inert_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("errors");

    // The entry ".." leads to no ROM, so the panel opens with nothing to read and has no error to
    // report.
    QTest::newRow("no ROM selected") << QByteArray("..") << QStringList{};
    // A short file whose byte 7 already marks the header dirty.
    QTest::newRow("header read only in part")
        << QByteArray("short.nes") << QStringList{QStringLiteral("Read beyond end of file.")};
}

void advanced_panel_test::opening_without_a_whole_header_leaves_the_panel_inert()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, errors);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // 14 of the 16 header bytes, ending inside the tag. The file is written for both rows; the
    // first row just does not select it.
    fixture.write("short.nes", dirty_header.substr(0, 14));
    fixture.browse();
    fixture.click_entry(entry.toStdString());
    click(find_control<QToolButton>(form, "SpeedButton4"));

    // Selecting the entry and opening the panel together may report the short file once, not once
    // each.
    QCOMPARE(fixture.ui().errors, errors);
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    // The fields are empty and do not show 0, which would look like the values of a header that
    // was read.
    QCOMPARE(fields_of(form), texts({"", "", "", "", ""}));
    QCOMPARE(hex_of(form), QString());
    QCOMPARE(find_control<QLineEdit>(form, "full_box")->text(), QString());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton6")->isEnabled());

    // Nothing rebuilds while typing: there is no header to build on.
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("100"));
    click(find_control<clickable_label>(form, "Label9"));
    // Typing is still accepted and stays in the field, but the record, the mark and Save do not
    // react, and no further message appears.
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("100"));
    QCOMPARE(hex_of(form), QString());
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QCOMPARE(fixture.ui().errors, errors);
    QCOMPARE(file_content(fixture.path("short.nes")), dirty_header.substr(0, 14));
}

void advanced_panel_test::every_change_rebuilds_the_header_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("hex");
    // Stays empty for controls that are not edits; the test compares it only where the name
    // belongs to one.
    QTest::addColumn<QString>("shown"); // the edit's text afterwards
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("mapper");

    // Most rows start from this header with PRG 2, CHR 1 and byte 6 = 01, so the expected texts
    // differ from standard_hex in just the bytes that the action reaches.
    const QByteArray clean = bytes(ines_rom(2, 1, 0x01));
    const QByteArray dirty = bytes(dirty_header + rom_data(8, 16));
    const auto row = [](const char* name, const QByteArray& rom, const char* control,
                        const char* input, const char* hex, const char* shown, bool modified,
                        int mapper) {
        QTest::newRow(name) << rom << QString::fromLatin1(control) << QString::fromLatin1(input)
                            << QString::fromLatin1(hex) << QString::fromLatin1(shown) << modified
                            << mapper;
    };

    // 100 / 16 is 6.25, and whole units are counted: byte 4 becomes 06. The field is not rounded
    // to 96 under the user's hands.
    row("PRG 100 is six 16 KB units and keeps showing 100", clean, "prg_box", "100",
        "4E 45 53 1A 06 01 01 00 00 00 00 00 00 00 00 00 ", "100", true, 0);
    // The limit is the largest size that still gives 255 units: 4095 / 16 is 255 with a rest, so
    // byte 4 is FF. 4096 would need 256 units and not fit into the byte.
    row("PRG 5000 becomes 4095", clean, "prg_box", "5000",
        "4E 45 53 1A FF 01 01 00 00 00 00 00 00 00 00 00 ", "4095", true, 0);
    // Deleting alone does not count as 0 while the user is still in the field; the header keeps
    // its last valid state.
    row("an emptied field waits for a number", clean, "prg_box", "",
        standard_hex.toLatin1().constData(), "", false, 0);
    // The header is compared by its bytes, not by whether keys were pressed. After "3" the PRG
    // byte is 0, after "32" it is 2 again, and the mark must be gone.
    row("retyping the size as read is no modification", clean, "prg_box", "32",
        "4E 45 53 1A 02 01 01 00 00 00 00 00 00 00 00 00 ", "32", false, 0);
    // Leading blanks are accepted in a number and left standing in the field.
    row("PRG with a leading blank", clean, "prg_box", " 48",
        "4E 45 53 1A 03 01 01 00 00 00 00 00 00 00 00 00 ", " 48", true, 0);
    // $10 is 16, which is two CHR units of 8 KB. The lone "$" on the way there is no number yet
    // and must pass without a message.
    row("CHR in $ hexadecimal", clean, "chr_box", "$10",
        "4E 45 53 1A 02 02 01 00 00 00 00 00 00 00 00 00 ", "$10", true, 0);
    // Same limit as for PRG with units of 8 KB: 2047 / 8 is 255 with a rest.
    row("CHR 2048 becomes 2047", clean, "chr_box", "2048",
        "4E 45 53 1A 02 FF 01 00 00 00 00 00 00 00 00 00 ", "2047", true, 0);
    row("RAM 16 is two 8 KB units", clean, "ram_box", "16",
        "4E 45 53 1A 02 01 01 00 02 00 00 00 00 00 00 00 ", "16", true, 0);
    // 65 is 41h. The low digit 1 goes to the upper half of byte 6 beside the mirroring bit, giving
    // 11; the high digit 4 goes to the upper half of byte 7, giving 40.
    row("typed mapper 65 splits over bytes 6 and 7 and moves the selector", clean, "mapp_box", "65",
        "4E 45 53 1A 02 01 11 40 00 00 00 00 00 00 00 00 ", "65", true, 65);
    // 255 is FFh, so both upper halves become F: byte 6 is F1 with the mirroring bit kept, byte 7
    // is F0.
    row("mapper 300 becomes 255", clean, "mapp_box", "300",
        "4E 45 53 1A 02 01 F1 F0 00 00 00 00 00 00 00 00 ", "255", true, 255);
    // The "4" for the shown text is not compared, since ComboBox1 is no edit. That the number
    // field follows the selector is checked through the mapper column.
    row("mapper picked by name", clean, "ComboBox1", "pick 4",
        "4E 45 53 1A 02 01 41 00 00 00 00 00 00 00 00 00 ", "4", true, 4);
    // A shorter text does not leave the old characters behind it: S and 1A are both replaced by
    // zero.
    row("two header characters end in zero bytes", clean, "hdr_box", "NE",
        "4E 45 00 00 02 01 01 00 00 00 00 00 00 00 00 00 ", "NE", true, 0);
    row("battery box", clean, "CheckBox2", "", "4E 45 53 1A 02 01 03 00 00 00 00 00 00 00 00 00 ",
        "", true, 0);
    // A click on the caption acts like a click on the box beside it, so both rows expect the same
    // byte.
    row("battery caption", clean, "Label9", "", "4E 45 53 1A 02 01 03 00 00 00 00 00 00 00 00 00 ",
        "", true, 0);
    row("four-screen caption", clean, "Label10", "",
        "4E 45 53 1A 02 01 09 00 00 00 00 00 00 00 00 00 ", "", true, 0);
    row("trainer caption", clean, "Label11", "", "4E 45 53 1A 02 01 05 00 00 00 00 00 00 00 00 00 ",
        "", true, 0);
    row("VS caption", clean, "Label12", "", "4E 45 53 1A 02 01 01 01 00 00 00 00 00 00 00 00 ", "",
        true, 0);
    // Horizontal is the cleared bit 0, so byte 6 goes from 01 to 00. Vertical needs no row, as the
    // header starts with it.
    row("horizontal mirroring", clean, "RadioGroup1Item1", "",
        "4E 45 53 1A 02 01 00 00 00 00 00 00 00 00 00 00 ", "", true, 0);
    row("PAL", clean, "RadioGroup2Item1", "", "4E 45 53 1A 02 01 01 00 00 01 00 00 00 00 00 00 ",
        "", true, 0);
    // With a dirty header byte 7 holds a letter of the tag. The tick changes on screen, but the
    // built header stays the same, so nothing counts as modified.
    row("dirty: VS stays out of byte 7", dirty, "Label12", "", dirty_hex.toLatin1().constData(), "",
        false, 0);
    row("dirty: RAM stays out of byte 8", dirty, "ram_box", "16", dirty_hex.toLatin1().constData(),
        "16", false, 0);
    row("dirty: PAL stays out of byte 9", dirty, "RadioGroup2Item1", "",
        dirty_hex.toLatin1().constData(), "", false, 0);
    // 116 is 74h. The low digit 4 turns byte 6 into 41, while the high digit 7 would belong in
    // byte 7 and is held back there. The field and the selector still show 116.
    row("dirty: only the mapper's low digit reaches the header", dirty, "mapp_box", "116",
        "4E 45 53 1A 08 10 41 44 69 73 6B 44 75 64 65 21 ", "116", true, 116);
    // The tag starts at byte 7, so the bytes before it stay editable: 16 KB is one unit and byte 4
    // becomes 01.
    row("dirty: PRG still reaches byte 4", dirty, "prg_box", "16",
        "4E 45 53 1A 01 10 01 44 69 73 6B 44 75 64 65 21 ", "16", true, 0);
}

void advanced_panel_test::every_change_rebuilds_the_header()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, hex);
    QFETCH(QString, shown);
    QFETCH(bool, modified);
    QFETCH(int, mapper);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", content.toStdString());
    open_panel_on(fixture, "game.nes");

    act(form, control, input);
    // Typing on the way to a number ("$" of "$10") shows no message.
    QCOMPARE(fixture.ui().errors, QStringList());
    QCOMPARE(hex_of(form), hex);
    // For a label, a box or the selector this lookup gives null, and there is no text to compare.
    if (auto* edit = form.findChild<QLineEdit*>(control))
        QCOMPARE(edit->text(), shown);
    // The expected text is derived from the expected bytes: fromHex skips the blanks, and zero
    // bytes become dots before the visible form is made.
    QCOMPARE(
        find_control<QLineEdit>(form, "full_box")->text(),
        visible_bytes_text(QByteArray::fromHex(hex.toLatin1()).replace('\0', '.').toStdString()));
    // Checked in every row, also where the action has nothing to do with the mapper: number field
    // and selector must never part.
    QCOMPARE(find_control<QLineEdit>(form, "mapp_box")->text(), QString::number(mapper));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), mapper);
    QCOMPARE(mark_colour(form), modified ? modified_colour : unmodified_colour);
    // Save follows the mark in both directions, so a user can never save an unmodified header with
    // the button.
    QCOMPARE(find_control<QToolButton>(form, "SpeedButton9")->isEnabled(), modified);
    // Nothing is written before Save.
    QCOMPARE(file_content(fixture.path("game.nes")), content.toStdString());

    // The comparison is with the header as read: the same action undone, or the typed text
    // put back, leaves nothing modified.
    if (control.startsWith(QStringLiteral("Label")) ||
        control.startsWith(QStringLiteral("CheckBox"))) {
        // These controls are toggles, so doing the same again undoes it. A radio item clicked
        // twice stays chosen, and typing again would only repeat the value.
        act(form, control, input);
        QCOMPARE(mark_colour(form), unmodified_colour);
        QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    }
}

void advanced_panel_test::a_bad_number_waits_and_is_reported_once_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    // The plain texts in these rows become QString values for the columns. Each message quotes the
    // entry exactly as typed.
    QTest::newRow("letters") << "prg_box"
                             << "abc"
                             << "'abc' is not a valid integer value.";
    QTest::newRow("lone sign") << "chr_box"
                               << "+"
                               << "'+' is not a valid integer value.";
    // -1 would pass as an integer, but a size or mapper cannot be negative, so it is reported like
    // any other bad entry.
    QTest::newRow("negative number") << "ram_box"
                                     << "-1"
                                     << "'-1' is not a valid integer value.";
    QTest::newRow("negative hexadecimal") << "prg_box"
                                          << "-$10"
                                          << "'-$10' is not a valid integer value.";
    // Blanks are not the same as an emptied field: the blanks are reported with their exact text,
    // while a field left empty reads 0.
    QTest::newRow("blanks only") << "prg_box"
                                 << "  "
                                 << "'  ' is not a valid integer value.";
    // A valid first digit already rebuilds: RAM 1 still gives byte 8 = 0.
    QTest::newRow("number with a letter") << "ram_box"
                                          << "1x"
                                          << "'1x' is not a valid integer value.";
    QTest::newRow("letter in the mapper") << "mapp_box"
                                          << "x"
                                          << "'x' is not a valid integer value.";
    QTest::newRow("lone dollar") << "chr_box"
                                 << "$"
                                 << "'$' is not a valid integer value.";
}

void advanced_panel_test::a_bad_number_waits_and_is_reported_once()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, message);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");
    // The battery flag is set first, so the header is already modified, with byte 6 = 03, before
    // the bad entry arrives. The later checks can then tell a kept modified state from a lost one.
    click(find_control<clickable_label>(form, "Label9"));
    const QString hex = hex_of(form);
    const QString full = find_control<QLineEdit>(form, "full_box")->text();

    // No message while typing: the entry waits.
    auto* edit = form.findChild<QLineEdit*>(control);
    type_into(edit, input);
    QCOMPARE(fixture.ui().errors, QStringList());
    QCOMPARE(edit->text(), input);
    // The last header that could be built stays on display. The row "1x" does rebuild after its
    // "1", but 1 / 8 is 0 units, the same byte as before.
    QCOMPARE(hex_of(form), hex);

    // A change that needs the number reports it once and changes nothing.
    click(find_control<clickable_label>(form, "Label10"));
    // The click ticks the box, but no new header can be built while one number is unreadable. The
    // four-screen change waits along with the bad entry.
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QCOMPARE(edit->text(), input);
    QCOMPARE(hex_of(form), hex);
    QCOMPARE(find_control<QLineEdit>(form, "full_box")->text(), full);
    QCOMPARE(mark_colour(form), modified_colour);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // A second change runs into the same bad entry. It was already reported and not touched since,
    // so no second message comes.
    click(find_control<radio_group>(form, "RadioGroup1")->item(1));
    QCOMPARE(fixture.ui().errors, QStringList{message});
    QCOMPARE(hex_of(form), hex);

    // Save asks for it again and writes nothing.
    click(find_control<QToolButton>(form, "SpeedButton9"));
    // Save is an explicit request, so here the message is repeated even though the entry is known
    // to be bad. Doing nothing in silence would look like a successful save.
    QCOMPARE(fixture.ui().errors, (QStringList{message, message}));
    QCOMPARE(file_content(path), ines_rom(2, 1, 0x01));

    // Mended, the field takes part again with every change made meanwhile.
    type_into(edit, QStringLiteral("0"));
    // A valid entry clears the state without a message of its own.
    QCOMPARE(fixture.ui().errors.size(), 2);
    QVERIFY(hex_of(form) != hex);
    // Byte 6 starts at character 3 * 6 = 18. Battery 02 and four-screen 08 make 0A, and horizontal
    // mirroring clears bit 0. The upper half is 0 in every row, because the mapper is 0 or was
    // just typed as 0.
    QCOMPARE(hex_of(form).mid(18, 3), QStringLiteral("0A ")); // battery, four-screen, horizontal
}

void advanced_panel_test::an_entry_is_checked_when_the_field_is_left()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");

    // "$" left as it is: the message comes as the focus moves on, once.
    type_into(find_control<QLineEdit>(form, "chr_box"), QStringLiteral("$"));
    QCOMPARE(fixture.ui().errors, QStringList());
    // Clicking the other edit takes the focus from chr_box, and that is when the entry is finally
    // judged.
    click(find_control<QLineEdit>(form, "prg_box"));
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("'$' is not a valid integer value.")});
    click(find_control<clickable_label>(form, "Label9"));
    click(find_control<QLineEdit>(form, "ram_box"));
    // Neither the flag nor the next change of focus repeats the message for an entry that was
    // already reported.
    QCOMPARE(fixture.ui().errors.size(), 1);
    // The battery click of just now is not in the header yet: the bad CHR entry holds back every
    // rebuild.
    QCOMPARE(hex_of(form), standard_hex);

    // An emptied field that is left reads 0.
    type_into(find_control<QLineEdit>(form, "chr_box"), QString());
    click(find_control<QLineEdit>(form, "hdr_box"));
    QCOMPARE(fixture.ui().errors.size(), 1);
    QCOMPARE(find_control<QLineEdit>(form, "chr_box")->text(), QStringLiteral("0"));
    // CHR is 00 from the emptied field, and byte 6 is 03 because the battery click made during the
    // bad entry takes effect now.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 00 03 00 00 00 00 00 00 00 00 00 "));
}

void advanced_panel_test::a_nes2_mapper_above_255_keeps_its_number_after_another_rom()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", zeziver::testing::make_rom({.prg_kb = 32, .chr_kb = 8, .mapper = 4}));
    const std::string nes2 = zeziver::testing::make_rom(
        {.prg_kb = 32, .chr_kb = 8, .mapper = 300, .nes2 = true, .submapper = 3});
    const std::string path = fixture.write("b.nes", nes2);
    open_panel_on(fixture, "a.nes");
    // Leaves the selector on a row, so that the next ROM has something stale to get rid of.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), 4);
    // The list is locked under the open panel, so the panel has to be closed before another ROM
    // can be selected.
    click(find_control<QToolButton>(form, "SpeedButton11"));
    fixture.click_entry("b.nes");
    click(find_control<QToolButton>(form, "SpeedButton4"));

    QCOMPARE(find_control<QLineEdit>(form, "mapp_box")->text(), QStringLiteral("300"));
    // Mapper 300 has no row. The selector must show none; a row left from the first ROM would
    // contradict the number field.
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), -1);
    // 300 is 12Ch. Its lowest digit C is in byte 6, the 2 in byte 7 together with the NES 2.0 mark
    // 8, and the 1 in the lower half of byte 8, whose upper half is submapper 3: C0, 28, 31.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 01 C0 28 31 00 00 00 00 00 00 00 "));
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());

    // Toggling twice forces two rebuilds. If one of them took the mapper from the selector and not
    // from the number field, 300 would be lost and the mark would stay red.
    click(find_control<clickable_label>(form, "Label9"));
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    click(find_control<clickable_label>(form, "Label9"));
    QCOMPARE(mark_colour(form), unmodified_colour);
    // Called directly because the Save button is disabled for an unmodified header and a click
    // would not reach it. Saving then has to leave the file byte for byte the same.
    form.findChild<advanced_panel*>(QStringLiteral("AdvancedBox"))->save();
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(file_content(path), nes2);
}

void advanced_panel_test::database_like_headers_stay_identical_data()
{
    QTest::addColumn<QByteArray>("content");
    // One row for each header of the shared list, so a header added there is tested here without a
    // further change.
    for (const auto& [name, rom] : zeziver::testing::database_like_headers())
        QTest::newRow(name) << bytes(zeziver::testing::make_rom(rom));
}

void advanced_panel_test::database_like_headers_stay_identical()
{
    QFETCH(QByteArray, content);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom = content.toStdString();
    const std::string path = fixture.write("game.nes", rom);
    open_panel_on(fixture, "game.nes");
    auto* panel = form.findChild<advanced_panel*>(QStringLiteral("AdvancedBox"));
    // Opening alone must already show the exact bytes of the file, or the comparisons below would
    // start from a wrong state.
    QCOMPARE(hex_of(form), latin1_text(zeziver::bytes_to_hex(rom.substr(0, 16))));
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());

    // Saved without a change.
    panel->save();
    QCOMPARE(file_content(path), rom);

    // Every flag and choice changed and changed back, every number typed again as it was.
    for (const char* control : {"Label9", "CheckBox4", "Label10", "CheckBox3", "Label12"}) {
        auto* widget = form.findChild<QWidget*>(QLatin1String(control));
        // Which flags and fields are on screen depends on the header's format: the VS caption, for
        // one, is hidden for NES 2.0. A user cannot reach hidden controls, so they are skipped.
        if (!widget->isVisible())
            continue;
        click(widget);
        click(widget);
    }
    for (const char* group : {"RadioGroup1", "RadioGroup2"}) {
        auto* radio = find_control<radio_group>(form, group);
        if (!radio->isVisible())
            continue;
        const int selected = checked_item(radio);
        // With two items, 1 - selected is the other one: 0 gives 1, and 1 gives 0. This needs one
        // item to be checked, which an opened header ensures; -1 would ask for item 2.
        click(radio->item(1 - selected));
        click(radio->item(selected));
    }
    for (const char* field : {"prg_box", "chr_box", "ram_box", "mapp_box"}) {
        auto* edit = find_control<QLineEdit>(form, field);
        // Typing the same text again still passes through shorter numbers, so the header changes
        // on the way and must come back to the same bytes at the last key.
        if (edit->isVisible())
            type_into(edit, edit->text());
    }
    // Takes the focus from the field typed into last, so that the check made on leaving a field
    // runs for it as well.
    click(find_control<QLineEdit>(form, "prg_box"));
    QCOMPARE(fixture.ui().errors, QStringList());
    QCOMPARE(hex_of(form), latin1_text(zeziver::bytes_to_hex(rom.substr(0, 16))));
    QCOMPARE(mark_colour(form), unmodified_colour);
    // Writes after all those rebuilds. A bit the panel does not know about and dropped would show
    // up here as a changed file.
    panel->save();
    QCOMPARE(fixture.ui().errors, QStringList());
    QCOMPARE(file_content(path), rom);
}

void advanced_panel_test::save_writes_only_the_header_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");
    // The 16 bytes expected at the start of the file. What follows them is not listed, as it has
    // to be the old content.
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("summary_line");

    struct row {
        const char* name;
        QByteArray content;
        QString control;
        QString input;
        QByteArray header;
        QString summary_line;
    };
    // 64 KB is four units, although the file still holds two: Save changes what the header says,
    // not the ROM data. For the trainer byte 6 goes from 01 to 05, and the file does not grow by
    // the 512 bytes of a trainer.
    const row rows[] = {
        {.name = "PRG of a 40 KB ROM",
         .content = bytes(ines_rom(2, 1, 0x01)),
         .control = QString::fromUtf8("prg_box"),
         .input = QString::fromUtf8("64"),
         .header = bytes(ines_header(4, 1, 0x01)),
         .summary_line = QString::fromUtf8("PRG: 64Kb (4x16kb)")},
        {.name = "trainer flag: bit 2 only, no block inserted",
         .content = bytes(ines_rom(2, 1, 0x01)),
         .control = QString::fromUtf8("Label11"),
         .input = QString::fromUtf8(""),
         .header = bytes(ines_header(2, 1, 0x05)),
         .summary_line = QString::fromUtf8("Trainer: Installed")},
        {.name = "dirty ROM keeps its tag",
         .content = bytes(dirty_header + rom_data(8, 16)),
         .control = QString::fromUtf8("prg_box"),
         .input = QString::fromUtf8("16"),
         .header = bytes(std::string("NES\x1a\x01\x10\x01") + "DiskDude!"),
         .summary_line = QString::fromUtf8("PRG: 16Kb (1x16kb)")},
    };
    for (const row& r : rows)
        QTest::newRow(r.name) << r.content << r.control << r.input << r.header << r.summary_line;
}

void advanced_panel_test::save_writes_only_the_header()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QByteArray, header);
    QFETCH(QString, summary_line);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("game.nes", content.toStdString());
    open_panel_on(fixture, "game.nes");
    act(form, control, input);
    click(find_control<QToolButton>(form, "SpeedButton9"));

    QVERIFY(fixture.ui().errors.isEmpty());
    // The panel knows its file, so Save must write straight to it without asking for a name.
    QVERIFY(fixture.ui().save_requests.empty());
    // Header and rest are compared in one piece, which also catches a file that became longer or
    // shorter.
    QCOMPARE(bytes(file_content(path)), header + content.mid(16));
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    // Split into lines so that the whole line has to match and not just a part of a longer one. It
    // proves that the information panel was refreshed after Save.
    QVERIFY(find_control<QLabel>(form, "Label3")
                ->text()
                .split(QLatin1Char('\n'))
                .contains(summary_line));
    // The refresh after saving must leave the same ROM selected.
    QCOMPARE(form.state.rom_file, path);

    // The saved header is the new reference: an edit made and undone leaves it unmodified.
    click(find_control<clickable_label>(form, "Label10"));
    QCOMPARE(mark_colour(form), modified_colour);
    click(find_control<clickable_label>(form, "Label10"));
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
}

void advanced_panel_test::save_failures_are_reported_data()
{
    QTest::addColumn<bool>("folder_in_its_place");
    QTest::addColumn<QString>("message");

    // The two ways in which the file can be gone differ in the message: nothing under that name,
    // or something that is no file.
    QTest::newRow("ROM deleted after opening") << false << QStringLiteral("File not found.");
    QTest::newRow("a folder in its place") << true << QStringLiteral("File access denied.");
}

void advanced_panel_test::save_failures_are_reported()
{
    QFETCH(bool, folder_in_its_place);
    QFETCH(QString, message);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("64"));
    // Removed after the edit, so opening and typing still work on a proper header and Save is the
    // first step to fail.
    std::filesystem::remove(path);
    if (folder_in_its_place)
        fixture.make_folder("game.nes");
    click(find_control<QToolButton>(form, "SpeedButton9"));

    QCOMPARE(fixture.ui().errors, QStringList{message});
    QCOMPARE(std::filesystem::is_directory(path), folder_in_its_place);
    // Save must not create the missing file: it would hold a header and no ROM data. In the second
    // row the folder must still be standing.
    QCOMPARE(std::filesystem::exists(path), folder_in_its_place);
    QCOMPARE(mark_colour(form), modified_colour);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // Still counted as unsaved: rebuilding shows the same modified header.
    click(find_control<clickable_label>(form, "Label9"));
    // Switched on and off again, so PRG 64 is the only difference left. It still counts against
    // the header as read, because the failed Save did not make it the new reference.
    click(find_control<clickable_label>(form, "Label9"));
    QCOMPARE(mark_colour(form), modified_colour);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
}

void advanced_panel_test::generate_puts_a_clear_header_into_the_panel()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("dirty.nes", dirty_header + rom_data(1, 1));
    open_panel_on(fixture, "dirty.nes");
    // Two edits that must both vanish with Generate: a mapper with a high digit and a flag.
    type_into(find_control<QLineEdit>(form, "mapp_box"), QStringLiteral("77"));
    click(find_control<clickable_label>(form, "Label9"));
    click(find_control<QToolButton>(form, "SpeedButton12"));

    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(hex_of(form), generated_hex);
    // The signature's 1Ah shows as an arrow, as in the summary.
    QCOMPARE(find_control<QLineEdit>(form, "full_box")->text(),
             QString::fromUtf8("NES\u2192............"));
    QCOMPARE(fields_of(form), texts({"NES\x1a", "0", "0", "0", "0"}));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), 0);
    QCOMPARE(ticks_of(form), QStringLiteral("0000"));
    // Bit 0 of the zero byte 6 means horizontal, so item 1 is chosen even though Generate set
    // nothing.
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup1")), 1);
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup2")), 0);
    QCOMPARE(mark_colour(form), modified_colour);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // The new header belongs to no file, so there is nothing to reload. The window's selected ROM
    // is given up as well.
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
    QVERIFY(find_control<QToolButton>(form, "SpeedButton6")->isEnabled()); // as it was
    QCOMPARE(form.state.rom_file, std::string());
    // Generate works in the panel only; the ROM that was open stays untouched, tag included.
    QCOMPARE(file_content(path), dirty_header + rom_data(1, 1));

    // Counted as modified whatever the fields hold, until it is saved.
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("16"));
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("0"));
    // The bytes are back to what Generate built, but a generated header has no saved state to be
    // equal to, so the mark stays red.
    QCOMPARE(hex_of(form), generated_hex);
    QCOMPARE(mark_colour(form), modified_colour);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
}

void advanced_panel_test::saving_a_generated_header_data()
{
    QTest::addColumn<QString>("answer"); // under the test folder; empty: cancelled
    QTest::addColumn<bool>("existing");  // a 40 KB ROM of that name is there before
    QTest::addColumn<bool>("listed");    // the list shows the saved name

    // The rows differ in what the list does with the name afterwards. Upper-case .NES counts as a
    // ROM name, a .bin is saved but not listed.
    QTest::newRow("ROM name") << "RER_header.nes" << false << true;
    QTest::newRow("upper-case extension") << "Header.NES" << false << true;
    QTest::newRow("existing ROM replaced") << "old.nes" << true << true;
    QTest::newRow("into a subfolder") << "out/RER_header.nes" << false << true;
    QTest::newRow("header file the list does not show") << "hdr.bin" << false << false;
    QTest::newRow("cancelled") << "" << false << false;
}

void advanced_panel_test::saving_a_generated_header()
{
    QFETCH(QString, answer);
    QFETCH(bool, existing);
    QFETCH(bool, listed);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.make_folder("out");
    const std::string path = fixture.path(answer.toStdString());
    if (existing)
        fixture.write(answer.toStdString(), ines_rom(2, 1));
    // Opened with no ROM selected: Generate and Save work without one.
    open_panel_on(fixture, "..");
    click(find_control<QToolButton>(form, "SpeedButton12"));
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("32"));
    // The answer is put in place before the click, because Save asks for the name at once. An
    // empty answer in the table stands for a dialog closed without a choice.
    fixture.ui().save_answers.push_back(answer.isEmpty() ? std::nullopt
                                                         : std::optional<std::string>(path));
    click(find_control<QToolButton>(form, "SpeedButton9"));

    QCOMPARE(fixture.ui().save_requests.size(), std::size_t{1});
    const file_dialog_request& request = fixture.ui().save_requests.front();
    QCOMPARE(request.title, QStringLiteral("Save iNES data"));
    QCOMPARE(request.filters,
             QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)"));
    // The first filter, the one for *.nes, is preselected and fits the default suffix. The
    // proposed name therefore comes without an extension.
    QCOMPARE(request.filter_index, 0);
    QCOMPARE(request.default_suffix, QStringLiteral("nes"));
    QCOMPARE(request.proposed_name, QStringLiteral("RER_header"));
    QCOMPARE(request.folder, fixture.folder());
    QVERIFY(fixture.ui().errors.isEmpty());

    // Signature, PRG and eleven zeros: 4 + 1 + 11 = 16 bytes. 32 KB is two units. The file
    // consists of the header alone, and an existing 40 KB ROM is replaced by it, not patched.
    const std::string written = "NES\x1a" + std::string("\x02", 1) + std::string(11, '\0');
    // After a cancelled dialog nothing may have moved: same folder, no new entry, the header still
    // waiting to be saved and still without a file.
    if (answer.isEmpty()) {
        QCOMPARE(form.state.listed_folder, fixture.folder());
        QCOMPARE(fixture.entries(), std::vector<std::string>({"..", "out"}));
        QCOMPARE(mark_colour(form), modified_colour);
        QVERIFY(find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
        QVERIFY(!find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
        return;
    }
    QCOMPARE(file_content(path), written);
    // The browser goes to the folder of the saved file, which for "out/RER_header.nes" is the
    // subfolder and not the one listed before.
    QCOMPARE(form.state.listed_folder, zeziver::folder_of(path));
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // Now there is a file behind the panel, so Reload becomes available.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton10")->isEnabled());
    if (listed) {
        QCOMPARE(form.browser().selected_entry(), zeziver::name_of(path));
        QCOMPARE(form.state.rom_file, path);
        QVERIFY(find_control<QLabel>(form, "Label3")
                    ->text()
                    .contains(QStringLiteral("PRG: 32Kb (2x16kb)")));
    } else {
        // The refresh lands on "..": no ROM is selected, yet the panel keeps its file.
        QCOMPARE(form.browser().selected_entry(), std::string(".."));
        QCOMPARE(form.state.rom_file, std::string());
    }

    // The next Save goes to the same file without asking again.
    click(find_control<clickable_label>(form, "Label9"));
    // Save is enabled again by the battery click. Byte 6 becomes 02 and the other fifteen bytes
    // must stay as first written.
    click(find_control<QToolButton>(form, "SpeedButton9"));
    QCOMPARE(fixture.ui().save_requests.size(), std::size_t{1});
    QCOMPARE(bytes(file_content(path)),
             bytes("NES\x1a\x02" + std::string(1, '\0') + "\x02" + std::string(9, '\0')));
    QVERIFY(fixture.ui().errors.isEmpty());
}

void advanced_panel_test::reload_discards_edits_and_reads_the_file_again()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");
    // One edit of each kind: number, header characters, flag, radio choice and selector. Reload
    // has to take back all of them.
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("64"));
    type_into(find_control<QLineEdit>(form, "hdr_box"), QStringLiteral("AB"));
    click(find_control<clickable_label>(form, "Label9"));
    click(find_control<radio_group>(form, "RadioGroup2")->item(1));
    pick_mapper(form, 7);
    QCOMPARE(mark_colour(form), modified_colour);

    click(find_control<QToolButton>(form, "SpeedButton10"));
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(hex_of(form), standard_hex);
    QCOMPARE(fields_of(form), texts({"NES\x1a", "32", "8", "0", "0"}));
    QCOMPARE(ticks_of(form), QStringLiteral("0000"));
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup2")), 0);
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), 0);
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // Reading the file again must not unlock the browser while the panel is still open.
    QVERIFY(!find_control<file_list_view>(form, "ListBox1")->isEnabled());

    // Changed on disk meanwhile: the new content shows.
    fixture.write("game.nes", ines_rom(4, 0, 0x30));
    click(find_control<QToolButton>(form, "SpeedButton10"));
    // Byte 6 is 30: mapper digit 3 and a clear bit 0, so horizontal. Four PRG units are 64 KB, and
    // CHR 0 is shown as it is.
    QCOMPARE(fields_of(form), texts({"NES\x1a", "64", "0", "0", "3"}));
    QCOMPARE(checked_item(find_control<radio_group>(form, "RadioGroup1")), 1);
    QCOMPARE(form.state.rom_file, path);
}

void advanced_panel_test::clear_cleans_the_dirty_header_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("panel_open");

    // Both Clear buttons must have the same effect on the file; the rows differ in which one is
    // pressed and in whether the panel is open.
    QTest::newRow("the panel's Clear") << "SpeedButton6" << true;
    QTest::newRow("the information panel's Clear under the open panel") << "SpeedButton5" << true;
    QTest::newRow("the information panel's Clear") << "SpeedButton5" << false;
}

void advanced_panel_test::clear_cleans_the_dirty_header()
{
    QFETCH(QString, button);
    QFETCH(bool, panel_open);

    form_fixture fixture;
    TForm1& form = fixture.form();
    // Byte 7 = 0x4D: mapper's high digit 4 and the VS flag stay, bits 2-3 go. Bytes 12-15
    // stay zero, or the header would be archaic and byte 7 no flags at all.
    const std::string header =
        std::string("NES\x1a\x02\x01\x31\x4D\x69\x03", 10) + "AB" + std::string(4, '\0');
    // Byte 6 is 31 and byte 7 is 4D, so the mapper is 43h = 67 with vertical mirroring. Bytes 8 to
    // 11 hold rubbish that has to go.
    const std::string path = fixture.write("dirty.nes", header + rom_data(2, 1));
    fixture.browse();
    fixture.click_entry("dirty.nes");
    // The information panel shows its Clear button for a dirty header, and it disappears once the
    // file is cleaned.
    QVERIFY(find_control<QToolButton>(form, "SpeedButton5")->isVisible());
    if (panel_open) {
        click(find_control<QToolButton>(form, "SpeedButton4"));
        QVERIFY(find_control<QToolButton>(form, "SpeedButton6")->isEnabled());
        // An unsaved edit, to show that Clear works on the header in the file and does not write
        // the 64 along with it.
        type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("64"));
    }
    click(form.findChild<QToolButton*>(button));

    QVERIFY(fixture.ui().errors.isEmpty());
    // 4D without bits 2 and 3 is 41. Bytes 8 to 15 are all zero, and byte 4 is still 02.
    const std::string cleaned = std::string("NES\x1a\x02\x01\x31\x41", 8) + std::string(8, '\0');
    QCOMPARE(file_content(path), cleaned + rom_data(2, 1));
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton5")->isVisible());
    QVERIFY(find_control<QLabel>(form, "Label3")
                ->text()
                .startsWith(QStringLiteral(
                    "HDR: NES\u2192\nVS Unisystem\nMapper: 67\nMirroring: Vertical")));
    // Built when first opened: a panel never opened is no box yet.
    auto* box = form.findChild<QWidget*>(QStringLiteral("AdvancedBox"));
    QCOMPARE(box != nullptr && box->isVisible(), panel_open);
    // Clearing must not change whether the browser is locked: it stays off under the open panel
    // and on without it.
    QCOMPARE(find_control<file_list_view>(form, "ListBox1")->isEnabled(), !panel_open);
    if (!panel_open) {
        // Without the panel the keyboard goes back to the list, so the user can move on with the
        // arrow keys.
        QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
        return;
    }
    // The panel shows the cleaned header; the unsaved edit is gone.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 01 31 41 00 00 00 00 00 00 00 00 "));
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("32"));
    // The VS flag survives the cleaning, since only bits 2 and 3 of byte 7 were removed.
    QCOMPARE(ticks_of(form), QStringLiteral("0001"));
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton6")->isEnabled());
    QCOMPARE(mark_colour(form), unmodified_colour);
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());
    // Clean now: the fields that a dirty header kept out reach the header again.
    type_into(find_control<QLineEdit>(form, "ram_box"), QStringLiteral("8"));
    // 8 KB is one unit in byte 8. Under a dirty header the same entry would have changed nothing.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 01 31 41 01 00 00 00 00 00 00 00 "));
}

void advanced_panel_test::the_panel_keeps_its_file_when_the_browser_moves()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string path = fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("64"));

    // The back button still works under the panel and leaves no ROM selected.
    click(find_control<QToolButton>(form, "SpeedButton2"));
    QCOMPARE(form.state.rom_file, std::string());
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    QVERIFY(!find_control<file_list_view>(form, "ListBox1")->isEnabled());

    // The window has no ROM selected any more, so this can work only because the panel keeps the
    // path it was opened with.
    click(find_control<QToolButton>(form, "SpeedButton9"));
    QVERIFY(fixture.ui().errors.isEmpty());
    QVERIFY(fixture.ui().save_requests.empty());
    // Only byte 4 differs: four units in the header, still the data of two behind it.
    QCOMPARE(file_content(path), ines_header(4, 1, 0x01) + rom_data(2, 1));

    // The file is exchanged behind the panel's back. Reload, too, must go to the kept path and
    // show one unit, 16 KB.
    fixture.write("game.nes", ines_rom(1, 1, 0x01));
    click(find_control<QToolButton>(form, "SpeedButton10"));
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("16"));
}

void advanced_panel_test::closing_restores_the_window_and_reopening_discards_edits()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", ines_rom(2, 1, 0x01));
    open_panel_on(fixture, "game.nes");
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("64"));
    click(find_control<QToolButton>(form, "SpeedButton11"));

    QVERIFY(!find_control<QWidget>(form, "AdvancedBox")->isVisible());
    // The same controls that opening locks, plus the panel's own tool button. One left out on
    // closing would stay locked for good.
    for (QWidget* on : {static_cast<QWidget*>(find_control<file_list_view>(form, "ListBox1")),
                        static_cast<QWidget*>(find_control<QComboBox>(form, "DiskBox")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "DelButton")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "SplitButton")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "SpliceButton")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "MultiButton")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "AboutButton")),
                        static_cast<QWidget*>(find_control<QToolButton>(form, "SpeedButton4"))})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
    // Closing hides the panel and leaves the edit standing in the field. It is the next opening
    // that reads the header again and drops it.
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("64"));

    click(find_control<QToolButton>(form, "SpeedButton4"));
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("32"));
    QCOMPARE(hex_of(form), standard_hex);
    QCOMPARE(mark_colour(form), unmodified_colour);
}

void advanced_panel_test::panel_alone_edits_and_saves_the_header_in_place()
{
    lone_panel_setup setup;
    const std::string rom = zeziver::join_path(setup.folder, "game.nes");
    // The stream is a temporary, so the file is complete and closed at the end of this statement,
    // before the header is read from it.
    std::ofstream(rom, std::ios::binary) << ines_rom(1, 1);
    // Without a window, the test itself does what selecting a ROM would do. Both values must be
    // set before open(), which fills the fields from them.
    setup.state.rom_file = rom;
    setup.state.nes_info = zeziver::read_ines_header(rom);
    advanced_panel panel(&setup.window, setup.state, setup.guard, setup.host);

    panel.open();
    // The host notes what the panel tells its surroundings. Opening reports itself once, and so
    // far nothing else.
    QCOMPARE(setup.host.calls, std::vector<std::string>{"open"});
    QCOMPARE(find_control<QLineEdit>(panel, "prg_box")->text(), QStringLiteral("16"));
    QVERIFY(!find_control<QToolButton>(panel, "SpeedButton9")->isEnabled());
    type_into(find_control<QLineEdit>(panel, "prg_box"), QStringLiteral("32"));
    QVERIFY(find_control<QToolButton>(panel, "SpeedButton9")->isEnabled());
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton9"), Qt::LeftButton);

    QVERIFY(setup.ui.errors.isEmpty());
    // Saving adds one report that the ROM changed, which is how a real window would know that it
    // has to refresh.
    QCOMPARE(setup.host.calls, (std::vector<std::string>{"open", "rom"}));
    std::ifstream in(rom, std::ios::binary);
    // Filled with zeros, so a file that is too short gives 0 in byte 4 and fails the check below.
    // 32 KB is two units.
    char header[16] = {};
    in.read(header, sizeof header);
    QCOMPARE(static_cast<int>(header[4]), 2);
    QVERIFY(!find_control<QToolButton>(panel, "SpeedButton9")->isEnabled());
}

void advanced_panel_test::save_under_the_open_panel_keeps_the_browser_and_tools_off()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("game.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    type_into(find_control<QLineEdit>(form, "prg_box"), QStringLiteral("32"));
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton9"), Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    QVERIFY(find_control<QWidget>(form, "AdvancedBox")->isVisible());
    // Saving makes the window refresh its view of the ROM, and that refresh must not switch the
    // tools back on while the panel is open.
    for (const char* name :
         {"DelButton", "SplitButton", "SpliceButton", "MultiButton", "AboutButton"})
        QVERIFY2(!find_control<QToolButton>(form, name)->isEnabled(), name);
    QVERIFY(!find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(!find_control<QComboBox>(form, "DiskBox")->isEnabled());
}

void advanced_panel_test::nes2_header_opens_in_nes2_mode_and_saves_only_what_was_edited()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // 268 is 10Ch, so the mapper needs its third digit in byte 8. Shift 7 means 64 << 7 = 8192
    // bytes of NVRAM, which the selector shows as 8KB, and timing 1 is PAL.
    const std::string rom = zeziver::testing::make_rom({.prg_kb = 64,
                                                        .chr_kb = 16,
                                                        .mapper = 268,
                                                        .battery = true,
                                                        .nes2 = true,
                                                        .submapper = 1,
                                                        .prg_nvram_shift = 7,
                                                        .timing = 1});
    const std::string path = fixture.write("nes2.nes", rom);
    open_panel_on(fixture, "nes2.nes");

    QVERIFY(find_control<QWidget>(form, "nes2_section")->isVisible());
    // In NES 2.0 these values are held elsewhere or in another form, so the iNES controls give way
    // to those of nes2_section.
    for (const char* ines_only : {"ram_box", "Label14", "RadioGroup2", "CheckBox5", "Label12"})
        QVERIFY2(find_control<QWidget>(form, ines_only)->isHidden(), ines_only);
    QCOMPARE(hex_of(form), latin1_text(zeziver::bytes_to_hex(rom.substr(0, 16))));
    QCOMPARE(find_control<QLineEdit>(form, "mapp_box")->text(), QStringLiteral("268"));
    QCOMPARE(find_control<QComboBox>(form, "ComboBox1")->currentIndex(), -1);
    QCOMPARE(find_control<QLineEdit>(form, "prg_box")->text(), QStringLiteral("64"));
    QCOMPARE(find_control<QLineEdit>(form, "submapper_edit")->text(), QStringLiteral("1"));
    QCOMPARE(find_control<QComboBox>(form, "timing_selector")->currentText(),
             QStringLiteral("PAL"));
    QCOMPARE(find_control<QComboBox>(form, "prg_nvram_selector")->currentText(),
             QStringLiteral("8KB"));
    // The bits that mark NES 2.0 in byte 7 are no dirt, so Clear is not offered.
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton6")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton9")->isEnabled());

    // Submapper 5, then the next timing (Multi) picked with the keyboard: bytes 8 and 12 only.
    type_into(find_control<QLineEdit>(form, "submapper_edit"), QStringLiteral("5"));
    auto* timing = find_control<QComboBox>(form, "timing_selector");
    // The key goes to the selector without opening its list: one step down from timing 1 to timing
    // 2.
    timing->setFocus();
    QTest::keyClick(timing, Qt::Key_Down);
    std::string expected = rom.substr(0, 16);
    // Submapper 5 is the upper half of byte 8; the lower half keeps the 1 of mapper 10Ch, so 11
    // becomes 51.
    expected[8] = '\x51';
    expected[12] = '\x02';
    QCOMPARE(hex_of(form), latin1_text(zeziver::bytes_to_hex(expected)));
    QCOMPARE(mark_colour(form), modified_colour);
    click(find_control<QToolButton>(form, "SpeedButton9"));
    QVERIFY2(fixture.ui().errors.isEmpty(), qPrintable(fixture.ui().errors.join(u' ')));
    // Everything else must be as it was, battery and NVRAM included, although the panel rebuilt
    // the header after each key.
    QCOMPARE(file_content(path), expected + rom.substr(16));
    QVERIFY(find_control<QLabel>(form, "Label3")->text().contains(QStringLiteral("Region: Multi")));

    // With this variable set to an existing folder the test also saves a picture of the window
    // there. Without it the step is skipped.
    const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
    if (!screenshots.isEmpty())
        QVERIFY(form.grab().save(QString::fromLocal8Bit(screenshots) +
                                 QStringLiteral("/advanced_panel_nes2.png")));
}

void advanced_panel_test::convert_goes_both_ways_and_asks_before_losing_values()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // No battery: a battery with byte 8 = 0 would come back with byte 8 = 1 (8 KB NVRAM).
    const std::string rom = ines_rom(2, 1, 0x11, 0x40);
    const std::string path = fixture.write("game.nes", rom);
    open_panel_on(fixture, "game.nes");
    auto* convert = find_control<QToolButton>(form, "convert_button");
    // The button names the format it leads to, not the present one.
    QCOMPARE(convert->text(), QStringLiteral("to NES 2.0"));

    click(convert);
    QVERIFY(find_control<QWidget>(form, "nes2_section")->isVisible());
    // Byte 7 goes from 40 to 48: the 8 marks NES 2.0. Mapper 65 and the sizes need no other byte.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 01 11 48 00 00 00 00 00 00 00 00 "));
    QCOMPARE(convert->text(), QStringLiteral("to iNES"));
    // Every iNES value of this header has a place in NES 2.0, so there is nothing to ask.
    QVERIFY(fixture.ui().questions.isEmpty());

    // Mapper 321 does not fit iNES: No keeps the NES 2.0 header, Yes converts.
    type_into(find_control<QLineEdit>(form, "mapp_box"), QStringLiteral("321"));
    const QString nes2_hex = hex_of(form);
    // 321 is 141h: digits 1 and 4 are already in bytes 6 and 7 from mapper 65, and the third digit
    // 1 goes to byte 8.
    QCOMPARE(nes2_hex, QStringLiteral("4E 45 53 1A 02 01 11 48 01 00 00 00 00 00 00 00 "));
    // Taken in order: the first conversion is refused, the second is confirmed.
    fixture.ui().ask_answers = {false, true};
    click(convert);
    // After No the header and the NES 2.0 section must be just as before the click.
    QCOMPARE(hex_of(form), nes2_hex);
    QVERIFY(find_control<QWidget>(form, "nes2_section")->isVisible());
    click(convert);
    const QString question = QStringLiteral(
        "An iNES header cannot hold mapper 321 (becomes 65). Convert to iNES all the same?");
    // The refused question is asked again with the same text, so the first answer was not
    // remembered. The 65 in it is 321 - 256, what is left when the third digit is dropped.
    QCOMPARE(fixture.ui().questions, (QStringList{question, question}));
    QVERIFY(find_control<QWidget>(form, "nes2_section")->isHidden());
    // Both the mark in byte 7 and the third mapper digit in byte 8 are gone, which gives the bytes
    // of the file again.
    QCOMPARE(hex_of(form), QStringLiteral("4E 45 53 1A 02 01 11 40 00 00 00 00 00 00 00 00 "));
    QCOMPARE(find_control<QLineEdit>(form, "mapp_box")->text(), QStringLiteral("65"));
    // Back where it started: not modified, nothing written.
    QCOMPARE(mark_colour(form), unmodified_colour);
    QCOMPARE(file_content(path), rom);
}

// Creates the application object that widgets need and runs the slots. The class is declared in a
// source file, so its generated moc code has to be included here, after the declaration.
QTEST_MAIN(advanced_panel_test)
#include "advanced_panel_test.moc"
