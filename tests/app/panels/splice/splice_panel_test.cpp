// The Splice panel on the real window: choosing the files through the dialogs and joining them.
#include "app/browser/file_list_view.h"
#include "app/panels/splice/splice_panel.h"
#include "app/support/fake_host.h"
#include "app/support/file_drop_events.h"
#include "app/support/form_fixture.h"
#include "app/widgets/control_look.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const QString filters = QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)");

// The three pieces of a small ROM in the fixture's folder.
struct pieces {
    std::string header;
    std::string prg;
    std::string chr;
    std::string header_path;
    std::string prg_path;
    std::string chr_path;
};

pieces write_pieces(form_fixture& fixture)
{
    const std::string rom = ines_rom(2, 1);
    pieces p{rom.substr(0, 16), rom.substr(16, 32768), rom.substr(16 + 32768), {}, {}, {}};
    p.header_path = fixture.write("Game_hdr.bin", p.header);
    p.prg_path = fixture.write("Game_prg.bin", p.prg);
    p.chr_path = fixture.write("Game_chr.bin", p.chr);
    return p;
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the panel and answers its four dialogs with the pieces and the output path.
void choose_everything(form_fixture& fixture, const pieces& p, const std::string& out)
{
    TForm1& form = fixture.form();
    click(find_control<QToolButton>(form, "SpliceButton"));
    fixture.ui().open_answers = {{p.header_path}, {p.prg_path}, {p.chr_path}};
    fixture.ui().save_answers = {out};
    for (QToolButton* chooser : {find_control<QToolButton>(form, "SpeedButton23"),
                                 find_control<QToolButton>(form, "SpeedButton24"),
                                 find_control<QToolButton>(form, "SpeedButton25"),
                                 find_control<QToolButton>(form, "SpeedButton21")})
        click(chooser);
}

} // namespace

class splice_panel_test : public QObject {
    Q_OBJECT

  private slots:
    void the_output_dialog_opens_on_the_filter_used_last();
    void panel_alone_joins_the_chosen_files();
    void splice_joins_the_chosen_files_data();
    void splice_joins_the_chosen_files();
    void a_rest_file_is_joined_last_without_a_question();
    void cancelled_dialogs_change_nothing();
    void output_may_name_an_input();
    void failed_splice_shows_the_message_and_keeps_the_panel();
    void reopening_clears_the_choices_and_disables_the_action();
    void pieces_that_disagree_with_the_header_are_joined_only_after_yes_data();
    void pieces_that_disagree_with_the_header_are_joined_only_after_yes();
    void a_typed_or_dropped_output_that_exists_is_replaced_only_after_yes_data();
    void a_typed_or_dropped_output_that_exists_is_replaced_only_after_yes();
};

void splice_panel_test::splice_joins_the_chosen_files_data()
{
    QTest::addColumn<bool>("with_chr");
    QTest::newRow("header, PRG and CHR") << true;
    QTest::newRow("no CHR file") << false;
}

void splice_panel_test::splice_joins_the_chosen_files()
{
    QFETCH(bool, with_chr);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    const pieces p = write_pieces(fixture);
    const std::string out_folder = fixture.make_folder("Out");
    const std::string out = out_folder + "/RER_Spliced.nes";
    fixture.write("Out/RER_Spliced.nes", "an earlier output");
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    QVERIFY(!form.state.rom_file.empty());

    click(find_control<QToolButton>(form, "SpliceButton"));
    QVERIFY(find_control<QWidget>(form, "SpliceBox")->isVisible());
    QVERIFY(!find_control<QToolButton>(form, "SpliceButton")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SplitButton")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton20")->isEnabled());

    ui.open_answers = {{p.header_path}, {p.prg_path}, {p.chr_path}};
    click(find_control<QToolButton>(form, "SpeedButton23"));
    QCOMPARE(find_control<QLineEdit>(form, "Edit4")->text(), QStringLiteral("Game_hdr.bin"));
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton20")->isEnabled());
    click(find_control<QToolButton>(form, "SpeedButton24"));
    QCOMPARE(find_control<QLineEdit>(form, "Edit5")->text(), QStringLiteral("Game_prg.bin"));
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton20")->isEnabled());
    if (with_chr) {
        click(find_control<QToolButton>(form, "SpeedButton25"));
        QCOMPARE(find_control<QLineEdit>(form, "Edit6")->text(), QStringLiteral("Game_chr.bin"));
    }
    ui.save_answers = {out};
    click(find_control<QToolButton>(form, "SpeedButton21"));
    QVERIFY(find_control<QLineEdit>(form, "Edit3")
                ->text()
                .endsWith(QStringLiteral("/RER_Spliced.nes")));
    QVERIFY(find_control<QToolButton>(form, "SpeedButton20")->isEnabled());

    QCOMPARE(ui.open_requests.size(), std::size_t(with_chr ? 3 : 2));
    for (const file_dialog_request& request : ui.open_requests) {
        QCOMPARE(request.filters, filters);
        QCOMPARE(request.filter_index, 1);
        QCOMPARE(request.default_suffix, QStringLiteral("rom"));
        QCOMPARE(request.folder, fixture.folder());
        QVERIFY(!request.multiple);
    }
    QCOMPARE(ui.save_requests.size(), std::size_t{1});
    QCOMPARE(ui.save_requests[0].title, QStringLiteral("Save iNES data"));
    QCOMPARE(ui.save_requests[0].filters, filters);
    QCOMPARE(ui.save_requests[0].filter_index, 0);
    QCOMPARE(ui.save_requests[0].default_suffix, QStringLiteral("nes"));
    QCOMPARE(ui.save_requests[0].proposed_name, QStringLiteral("RER_Spliced"));
    QCOMPARE(ui.save_requests[0].folder, fixture.folder());
    QCOMPARE(form.state.listed_folder, fixture.folder());

    // Without the CHR file the pieces disagree with the header: the user says Yes.
    ui.ask_answers = {true};
    click(find_control<QToolButton>(form, "SpeedButton20"));
    QVERIFY2(ui.errors.isEmpty(), qPrintable(ui.errors.join(u' ')));
    QCOMPARE(ui.questions,
             with_chr ? QStringList{}
                      : QStringList{QStringLiteral(
                            "There is no CHR file, the header gives 8192 bytes.\nSplice anyway?")});
    const std::string joined = p.header + p.prg + (with_chr ? p.chr : std::string());
    QCOMPARE(read_file(out), joined);
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar3")->maximum(),
             static_cast<int>(joined.size()));
    QCOMPARE(find_control<QProgressBar>(form, "ProgressBar3")->value(),
             find_control<QProgressBar>(form, "ProgressBar3")->maximum());
    QVERIFY(find_control<QWidget>(form, "SpliceBox")->isHidden());
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar3")->isHidden());
    QVERIFY(find_control<QToolButton>(form, "SpliceButton")->isEnabled());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->isEnabled());
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus());
    // The summary is refreshed for the entry the refreshed list selects: "..".
    QVERIFY(form.state.rom_file.empty());
    QCOMPARE(find_control<QLabel>(form, "Label3")->text(), QStringLiteral("Select NES file."));
    QCOMPARE(form.browser().selected_entry(), std::string(".."));
    QCOMPARE(panel_of<splice_panel>(form).state.out_file, out);
    QVERIFY(panel_of<splice_panel>(form).state.prg_file.empty());
}

// What a split wrote after the CHR data comes back as the optional last piece: the four
// pieces of a PlayChoice ROM give the ROM again, and no size disagrees with the header.
void splice_panel_test::a_rest_file_is_joined_last_without_a_question()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    const std::string inst_rom(8192 + 32, 'I');
    const std::string rom = ines_rom(2, 1, 0, 0x02) + inst_rom;
    const std::string out = fixture.folder() + "/Back.nes";
    const std::string rest_path = fixture.write("Game_rest.bin", inst_rom);
    choose_everything(fixture,
                      {rom.substr(0, 16), rom.substr(16, 32768), rom.substr(16 + 32768, 8192),
                       fixture.write("Game_hdr.bin", rom.substr(0, 16)),
                       fixture.write("Game_prg.bin", rom.substr(16, 32768)),
                       fixture.write("Game_chr.bin", rom.substr(16 + 32768, 8192))},
                      out);
    QVERIFY(find_control<QLineEdit>(form, "SpliceRestEdit")->text().isEmpty());
    ui.open_answers = {{rest_path}};
    click(find_control<QToolButton>(form, "SpliceRestButton"));
    QCOMPARE(find_control<QLineEdit>(form, "SpliceRestEdit")->text(),
             QStringLiteral("Game_rest.bin"));

    click(find_control<QToolButton>(form, "SpeedButton20"));
    QVERIFY2(ui.errors.isEmpty(), qPrintable(ui.errors.join(u' ')));
    QVERIFY(ui.questions.isEmpty());
    QVERIFY(read_file(out) == rom);
    QVERIFY(panel_of<splice_panel>(form).state.rest_file.empty());

    // Reopening forgets the rest file with the other pieces.
    click(find_control<QToolButton>(form, "SpliceButton"));
    QVERIFY(find_control<QLineEdit>(form, "SpliceRestEdit")->text().isEmpty());
}

void splice_panel_test::cancelled_dialogs_change_nothing()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.browse();
    click(find_control<QToolButton>(form, "SpliceButton"));
    for (QToolButton* chooser : {find_control<QToolButton>(form, "SpeedButton23"),
                                 find_control<QToolButton>(form, "SpeedButton24"),
                                 find_control<QToolButton>(form, "SpeedButton25"),
                                 find_control<QToolButton>(form, "SpeedButton21")})
        click(chooser);
    QCOMPARE(fixture.ui().open_requests.size(), std::size_t{3});
    QCOMPARE(fixture.ui().save_requests.size(), std::size_t{1});
    for (QLineEdit* edit :
         {find_control<QLineEdit>(form, "Edit3"), find_control<QLineEdit>(form, "Edit4"),
          find_control<QLineEdit>(form, "Edit5"), find_control<QLineEdit>(form, "Edit6")})
        QVERIFY(edit->text().isEmpty());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton20")->isEnabled());
    QCOMPARE(form.state.listed_folder, fixture.folder());
    QVERIFY(fixture.ui().errors.isEmpty());
}

// The output replaces the PRG file it was made from: that file is read whole first.
void splice_panel_test::output_may_name_an_input()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    const pieces p = write_pieces(fixture);
    fixture.browse();
    choose_everything(fixture, p, p.prg_path);
    click(find_control<QToolButton>(form, "SpeedButton20"));
    QVERIFY(ui.errors.isEmpty());
    QCOMPARE(read_file(p.prg_path), p.header + p.prg + p.chr);
}

void splice_panel_test::failed_splice_shows_the_message_and_keeps_the_panel()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    const pieces p = write_pieces(fixture);
    const std::string out = fixture.write("out.nes", "an earlier output");
    fixture.browse();
    choose_everything(fixture, p, out);
    std::filesystem::remove(p.chr_path);

    click(find_control<QToolButton>(form, "SpeedButton20"));
    QCOMPARE(ui.errors, QStringList{QStringLiteral("File not found.")});
    QVERIFY(find_control<QWidget>(form, "SpliceBox")->isVisible());
    // The missing piece is found before the join begins: no bar was shown.
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar3")->isHidden());
    QCOMPARE(read_file(out), std::string("an earlier output"));
    // Nothing half written stays behind: the folder holds what it held before the splice.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixture.folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (std::vector<std::string>{"Game_hdr.bin", "Game_prg.bin", "out.nes"}));
}

void splice_panel_test::reopening_clears_the_choices_and_disables_the_action()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const pieces p = write_pieces(fixture);
    fixture.browse();
    choose_everything(fixture, p, fixture.path("out.nes"));
    QVERIFY(find_control<QToolButton>(form, "SpeedButton20")->isEnabled());
    click(find_control<QToolButton>(form, "SpeedButton22"));
    QVERIFY(find_control<QWidget>(form, "SpliceBox")->isHidden());
    QVERIFY(panel_of<splice_panel>(form).state.chr_file.empty());

    click(find_control<QToolButton>(form, "SpliceButton"));
    for (QLineEdit* edit :
         {find_control<QLineEdit>(form, "Edit3"), find_control<QLineEdit>(form, "Edit4"),
          find_control<QLineEdit>(form, "Edit5"), find_control<QLineEdit>(form, "Edit6")})
        QVERIFY(edit->text().isEmpty());
    QVERIFY(!find_control<QToolButton>(form, "SpeedButton20")->isEnabled());
    QCOMPARE(panel_of<splice_panel>(form).state.out_file, fixture.path("out.nes"));
    QVERIFY(!std::filesystem::exists(fixture.path("out.nes")));
}

void splice_panel_test::pieces_that_disagree_with_the_header_are_joined_only_after_yes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("short_header");
    QTest::newRow("PRG copies: No changes nothing") << false << false;
    QTest::newRow("PRG copies: Yes splices anyway") << true << false;
    QTest::newRow("a header file that is no header: No changes nothing") << false << true;
    QTest::newRow("a header file that is no header: Yes splices anyway") << true << true;
}

void splice_panel_test::pieces_that_disagree_with_the_header_are_joined_only_after_yes()
{
    QFETCH(bool, yes);
    QFETCH(bool, short_header);
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    pieces p = write_pieces(fixture);
    QString question;
    if (short_header) {
        // A header cut short by a byte.
        p.header.pop_back();
        fixture.write("Game_hdr.bin", p.header);
        question = QStringLiteral("The header file holds 15 bytes, a header file 16 (528 with a "
                                  "trainer).\nSplice anyway?");
    } else {
        // A PRG chip image holding four copies under the header of one.
        p.prg = p.prg + p.prg + p.prg + p.prg;
        fixture.write("Game_prg.bin", p.prg);
        question = QStringLiteral(
            "The PRG file holds 131072 bytes, the header gives 32768 bytes.\nSplice anyway?");
    }
    const std::string out = fixture.write("out.nes", "an earlier output");
    fixture.browse();
    choose_everything(fixture, p, out);

    ui.ask_answers = {yes};
    click(find_control<QToolButton>(form, "SpeedButton20"));
    QVERIFY(ui.errors.isEmpty());
    QCOMPARE(ui.questions, QStringList{question});
    QCOMPARE(read_file(out), yes ? p.header + p.prg + p.chr : std::string("an earlier output"));
    QCOMPARE(find_control<QWidget>(form, "SpliceBox")->isHidden(), yes);
    QVERIFY(find_control<QProgressBar>(form, "ProgressBar3")->isHidden());
}

void splice_panel_test::a_typed_or_dropped_output_that_exists_is_replaced_only_after_yes_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("yes");
    const QString other = QStringLiteral("out.nes");
    const QString prg = QStringLiteral("Game_prg.bin");
    const QString header = QStringLiteral("Game_hdr.bin");
    QTest::newRow("typed, No keeps it") << other << true << false;
    QTest::newRow("typed, Yes replaces it") << other << true << true;
    QTest::newRow("dropped, No keeps it") << other << false << false;
    QTest::newRow("dropped, Yes replaces it") << other << false << true;
    // An input named as the output is read whole before it is replaced.
    QTest::newRow("the PRG file typed, No") << prg << true << false;
    QTest::newRow("the PRG file typed, Yes") << prg << true << true;
    QTest::newRow("the header file dropped, Yes") << header << false << true;
}

// The save dialog asks before it replaces a file; a name typed or dropped into the output
// field gets the same question when Splice is pressed.
void splice_panel_test::a_typed_or_dropped_output_that_exists_is_replaced_only_after_yes()
{
    QFETCH(QString, output);
    QFETCH(bool, typed);
    QFETCH(bool, yes);
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    const pieces p = write_pieces(fixture);
    fixture.write("out.nes", "an earlier output");
    const std::string out = fixture.path(output.toStdString());
    const std::string before = read_file(out);
    fixture.browse();
    click(find_control<QToolButton>(form, "SpliceButton"));
    ui.open_answers = {{p.header_path}, {p.prg_path}, {p.chr_path}};
    for (const char* chooser : {"SpeedButton23", "SpeedButton24", "SpeedButton25"})
        click(find_control<QToolButton>(form, chooser));
    auto* out_edit = find_control<QLineEdit>(form, "Edit3");
    if (typed) {
        out_edit->setFocus();
        QTest::keyClicks(out_edit, QFile::decodeName(out.c_str()));
    } else {
        QVERIFY(drop_files(out_edit, {out}));
    }

    ui.ask_answers = {yes};
    click(find_control<QToolButton>(form, "SpeedButton20"));
    QVERIFY2(ui.errors.isEmpty(), qPrintable(ui.errors.join(u' ')));
    QCOMPARE(ui.questions,
             QStringList{output + QStringLiteral(" already exists.\nDo you want to replace it?")});
    QCOMPARE(read_file(out), yes ? p.header + p.prg + p.chr : before);
    QCOMPARE(find_control<QWidget>(form, "SpliceBox")->isHidden(), yes);
    QVERIFY(ui.save_requests.empty());
}

void splice_panel_test::panel_alone_joins_the_chosen_files()
{
    lone_panel_setup setup;
    const auto write = [&](const char* name, const std::string& bytes) {
        const std::string path = zeziver::join_path(setup.folder, name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string rom = ines_rom(1, 1);
    const std::string hdr = write("h.bin", rom.substr(0, 16));
    const std::string prg = write("p.bin", rom.substr(16, 16384));
    const std::string out = zeziver::join_path(setup.folder, "out.nes");
    splice_panel panel(&setup.window, setup.state, setup.guard, setup.host);

    panel.open();
    QCOMPARE(setup.host.calls, std::vector<std::string>{"open"});
    QVERIFY(!find_control<QToolButton>(panel, "SpeedButton20")->isEnabled());
    setup.ui.open_answers = {{hdr}, {prg}};
    setup.ui.save_answers = {out};
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton23"), Qt::LeftButton);
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton24"), Qt::LeftButton);
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton21"), Qt::LeftButton);
    QCOMPARE(find_control<QLineEdit>(panel, "Edit4")->text(), QStringLiteral("h.bin"));
    setup.ui.ask_answers = {true};
    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton20"), Qt::LeftButton);
    QCOMPARE(setup.ui.questions.size(), 1);

    QVERIFY(setup.ui.errors.isEmpty());
    QCOMPARE(setup.host.calls, (std::vector<std::string>{"open", "folder", "released", "close",
                                                         "rom", "written " + out}));
    std::ifstream in(out, std::ios::binary);
    const std::string spliced{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    QVERIFY(spliced == rom.substr(0, 16 + 16384));
}

void splice_panel_test::the_output_dialog_opens_on_the_filter_used_last()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fake_dialogs& ui = fixture.ui();
    click(find_control<QToolButton>(form, "SpliceButton"));
    ui.save_answers = {fixture.path("out.bin"), std::nullopt};
    ui.save_filter_answers = {1, 2};
    click(find_control<QToolButton>(form, "SpeedButton21"));
    click(find_control<QToolButton>(form, "SpeedButton21"));
    click(find_control<QToolButton>(form, "SpeedButton22"));
    click(find_control<QToolButton>(form, "SpliceButton"));
    click(find_control<QToolButton>(form, "SpeedButton21"));
    QCOMPARE(ui.save_requests.size(), std::size_t{3});
    QCOMPARE(ui.save_requests[0].filter_index, 0);
    QCOMPARE(ui.save_requests[1].filter_index, 1);
    // A cancelled dialog still tells which filter it showed last.
    QCOMPARE(ui.save_requests[2].filter_index, 2);
}

QTEST_MAIN(splice_panel_test)
#include "splice_panel_test.moc"
