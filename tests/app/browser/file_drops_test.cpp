// Files dragged from a file manager: onto the file list, the Multi game list and the Splice
// fields; and paths typed or pasted into the Splice fields.
#include "app/browser/file_list_view.h"
#include "app/panels/multi/game_list_box.h"
#include "app/panels/multi/multi_panel.h"
#include "app/support/file_drop_events.h"
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <fstream>
#include <iterator>

namespace {

// Reads in binary mode so the bytes compare exactly on every platform. A file that can't be opened
// gives an empty string, which fails the comparison with a ROM instead of throwing.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drag and drop events of an item view arrive at its viewport, the child widget that covers the
// rows, so the tests send them there and not to the view itself.
QWidget* list_viewport(QObject& form, const char* name)
{
    return find_control<QAbstractItemView>(form, name)->viewport();
}

} // namespace

// Each test builds its own form_fixture, so no folder, panel or error list carries over from one
// to the next. Drops go through drop_files, whose result tells whether the widget took them; after
// that the tests read the form's state, its controls and the errors the fixture collected.
class file_drops_test : public QObject {
    Q_OBJECT

  private slots:
    void a_file_or_folder_dropped_on_the_list_is_shown_in_its_folder_data();
    void a_file_or_folder_dropped_on_the_list_is_shown_in_its_folder();
    void games_dropped_on_the_multi_list_are_added_in_drop_order();
    void splice_fields_take_dropped_typed_and_pasted_paths();
    void text_that_is_no_file_is_not_taken();
};

// QTest pairs this slot with the test of the same name by the _data suffix, so the two must be
// renamed together.
void file_drops_test::a_file_or_folder_dropped_on_the_list_is_shown_in_its_folder_data()
{
    QTest::addColumn<QByteArray>("dropped");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<bool>("rom_summary");

    // Both rows expect the dropped entry to be selected in its parent. Dropping Games/NES
    // therefore lists Games with NES selected; it does not open NES.
    QTest::newRow("a ROM") << QByteArray("Games/NES/a.nes") << QByteArray("Games/NES") << true;
    QTest::newRow("a folder") << QByteArray("Games/NES") << QByteArray("Games") << false;
}

void file_drops_test::a_file_or_folder_dropped_on_the_list_is_shown_in_its_folder()
{
    QFETCH(QByteArray, dropped);
    QFETCH(QByteArray, folder);
    QFETCH(bool, rom_summary);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.make_folder("Games/NES");
    fixture.write("Games/NES/a.nes", ines_rom(2, 1));
    fixture.write("Games/NES/b.nes", ines_rom(1, 1));
    fixture.write("here.nes", ines_rom(1, 1));
    fixture.browse();
    // With a ROM selected in another folder first, the drop has to change the folder, and the
    // folder row has an old rom_file and summary to clear.
    fixture.click_entry("here.nes");

    QVERIFY(drop_files(list_viewport(form, "ListBox1"), {fixture.path(dropped.toStdString())}));
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(form.state.listed_folder, fixture.path(folder.toStdString()));
    const std::string name = zeziver::name_of(fixture.path(dropped.toStdString()));
    QCOMPARE(form.browser().selected_entry(), name);
    // Compared with the flag instead of just verified, so the folder row also proves that no NES
    // summary is left in the label.
    QCOMPARE(find_control<QLabel>(form, "Label3")->text().startsWith(QStringLiteral("HDR: NES")),
             rom_summary);
    QCOMPARE(form.state.rom_file.empty(), !rom_summary);
    // Only the last part of the path is checked: "Games/NES" gives "NES", and "Games", which has
    // no slash, gives itself.
    QVERIFY(find_control<QLabel>(form, "Label4")
                ->text()
                .endsWith(QFile::decodeName(folder.split('/').last())));
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), rom_summary);
}

void file_drops_test::games_dropped_on_the_multi_list_are_added_in_drop_order()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string first = fixture.write("first.nes", ines_rom(1, 1));
    const std::string second = fixture.write("second.nes", ines_rom(1, 1));
    // The header counts no PRG banks and one CHR bank, and 8192 bytes of CHR follow, so the file
    // matches its header in length and only the missing PRG can be the reason to refuse it.
    const std::string empty =
        fixture.write("empty.nes", ines_header(0, 1) + std::string(8192, 'c'));
    QTest::mouseClick(find_control<QToolButton>(form, "MultiButton"), Qt::LeftButton);

    // The second game is dropped ahead of the first, so a list sorted by name would fail here.
    QVERIFY(drop_files(list_viewport(form, "ListBox2"), {second, first}));
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.games,
             (std::vector<std::string>{second, first}));
    QVERIFY(fixture.ui().errors.isEmpty());

    // The checks of "+": a refused game stops the drop there with the same message.
    QVERIFY(drop_files(list_viewport(form, "ListBox2"), {first, empty, second}));
    // The list held second and first. The drop adds first again, as duplicates are allowed, then
    // stops at the empty game, so the last file never gets in. What was added before the refusal
    // stays.
    QCOMPARE(panel_of<multi_panel>(form).state.multigame.games,
             (std::vector<std::string>{second, first, first}));
    QCOMPARE(fixture.ui().errors,
             QStringList{QStringLiteral("\"empty.nes\" and the file chosen after it were not "
                                        "added: its header gives no PRG ROM.")});
    // The rows shown must agree with the three games in the state after a drop that was only
    // partly taken.
    QCOMPARE(find_control<game_list_box>(form, "ListBox2")->count(), 3);
    QVERIFY(find_control<QToolButton>(form, "SpeedButton28")->isEnabled());
}

// Three rounds run on one form with the same four fields: full paths, then bare names, then a
// piece that doesn't exist. The rounds depend on their order, since the error list must still be
// empty when the last one starts.
void file_drops_test::splice_fields_take_dropped_typed_and_pasted_paths()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom = ines_rom(2, 1);
    fixture.make_folder("pieces");
    // The ROM is 16 header bytes, 32768 of PRG and 8192 of CHR, cut at offsets 16 and 32784. The
    // pieces leave no gap or overlap, so joining them must give back the same bytes.
    const std::string header = fixture.write("pieces/Game_hdr.bin", rom.substr(0, 16));
    const std::string prg = fixture.write("pieces/Game_prg.bin", rom.substr(16, 32768));
    const std::string chr = fixture.write("pieces/Game_chr.bin", rom.substr(16 + 32768));
    const std::string out = fixture.path("joined.nes");
    fixture.browse();
    QTest::mouseClick(find_control<QToolButton>(form, "SpliceButton"), Qt::LeftButton);

    auto* header_edit = find_control<QLineEdit>(form, "Edit4");
    QVERIFY(drop_files(header_edit, {header}));
    // The field shows the name alone, yet the folder listed is the one above pieces. The splice
    // below can find the header only if the dropped path is kept besides the text.
    QCOMPARE(header_edit->text(), QStringLiteral("Game_hdr.bin"));
    // Typed, as a user would.
    auto* prg_edit = find_control<QLineEdit>(form, "Edit5");
    prg_edit->setFocus();
    QTest::keyClicks(prg_edit, QFile::decodeName(prg.c_str()));
    // Pasted.
    auto* chr_edit = find_control<QLineEdit>(form, "Edit6");
    chr_edit->setFocus();
    QApplication::clipboard()->setText(QFile::decodeName(chr.c_str()));
    QTest::keyClick(chr_edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(chr_edit->text(), QFile::decodeName(chr.c_str()));
    auto* out_edit = find_control<QLineEdit>(form, "Edit3");
    out_edit->setFocus();
    QTest::keyClicks(out_edit, QFile::decodeName(out.c_str()));

    auto* splice = find_control<QToolButton>(form, "SpeedButton20");
    QVERIFY(splice->isEnabled());
    QTest::mouseClick(splice, Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(read_file(out), rom);

    // Names typed without a folder are read from, and written into, the folder shown.
    fixture.browse(fixture.path("pieces"));
    QTest::mouseClick(find_control<QToolButton>(form, "SpliceButton"), Qt::LeftButton);
    // The field pointers from the first round are used again, so the fields must outlive a second
    // click on SpliceButton. keyClicks types into whatever a field holds, so the old paths must
    // not remain or the names would be joined on to them.
    const std::pair<QLineEdit*, const char*> names[] = {{header_edit, "Game_hdr.bin"},
                                                        {prg_edit, "Game_prg.bin"},
                                                        {chr_edit, "Game_chr.bin"},
                                                        {out_edit, "typed.nes"}};
    for (const auto& [edit, name] : names) {
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(name));
    }
    QTest::mouseClick(splice, Qt::LeftButton);
    QVERIFY(fixture.ui().errors.isEmpty());
    QCOMPARE(read_file(fixture.path("pieces/typed.nes")), rom);

    // A typed path is checked when Splice runs.
    QTest::mouseClick(find_control<QToolButton>(form, "SpliceButton"), Qt::LeftButton);
    QVERIFY(drop_files(header_edit, {header}));
    prg_edit->setFocus();
    QTest::keyClicks(prg_edit, QStringLiteral("no such piece.bin"));
    out_edit->setFocus();
    QTest::keyClicks(out_edit, QFile::decodeName(fixture.path("other.nes").c_str()));
    QTest::mouseClick(splice, Qt::LeftButton);
    // Comparing the whole list proves there was exactly one message.
    QCOMPARE(fixture.ui().errors, QStringList{QStringLiteral("File not found.")});
    // A failed splice must not leave an output file behind, not even an empty one.
    QVERIFY(!zeziver::is_file(fixture.path("other.nes")));
}

void file_drops_test::text_that_is_no_file_is_not_taken()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QMimeData mime;
    mime.setText(QStringLiteral("just words"));
    // The event only points to the mime data and doesn't own it, so mime is declared first and
    // outlives it. Sending the event directly lets the test read whether the list accepted it.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list_viewport(form, "ListBox1"), &enter);
    QVERIFY(!enter.isAccepted());
    QMimeData web;
    // This data does carry a URL, but not one of a local file, so checking only for the presence
    // of URLs would wrongly accept it.
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.nes"))});
    // A drop with an empty list of files must be turned down too.
    QVERIFY(!drop_files(list_viewport(form, "ListBox1"), {}));
    QDragEnterEvent remote(QPoint(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list_viewport(form, "ListBox1"), &remote);
    QVERIFY(!remote.isAccepted());
}

QTEST_MAIN(file_drops_test)
#include "file_drops_test.moc"
