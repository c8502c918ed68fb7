// A word after a tool ran: the status bar names what Split, Splice and Multi wrote and where,
// for a few seconds or until the next action; no stale progress under a question.
#include "app/support/form_fixture.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QFile>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

namespace {

// The click is delivered before this returns, so callers can read what its handlers did on the
// next line.
void click(QObject& form, const char* name)
{
    QTest::mouseClick(find_control<QToolButton>(form, name), Qt::LeftButton);
}

// The label is shared: it shows the listed folder when there is no word about a tool. The tests
// tell the two apart by the leading "Wrote ".
QString status_text(QObject& form)
{
    return find_control<QLabel>(form, "Label4")->text();
}

// Joins the pieces through the Splice panel's choosers.
void splice(form_fixture& fixture, const std::vector<std::string>& inputs, const std::string& out)
{
    // Inputs come as header, PRG, CHR, one for each of the three choosers below. The answers must
    // be queued before the clicks, since a chooser asks while its click is handled.
    click(fixture.form(), "SpliceButton");
    for (const std::string& input : inputs)
        fixture.ui().open_answers.push_back({input});
    // Assigned rather than appended, so a second splice in the same test has only its own output
    // name.
    fixture.ui().save_answers = {out};
    for (const char* chooser : {"SpeedButton23", "SpeedButton24", "SpeedButton25"})
        click(fixture.form(), chooser);
    click(fixture.form(), "SpeedButton21");
    click(fixture.form(), "SpeedButton20");
}

} // namespace

class tool_feedback_test : public QObject {
    Q_OBJECT

  private slots:
    void each_tool_says_what_it_wrote_where_data();
    void each_tool_says_what_it_wrote_where();
    void the_word_goes_at_the_next_action();
    void a_long_word_is_shortened_in_the_middle_not_cut_under_the_drives();
    void no_stale_progress_shows_under_a_question();
};

void tool_feedback_test::each_tool_says_what_it_wrote_where_data()
{
    // Only the start of the word is given, up to the folder, because the temporary path differs
    // from run to run.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("message");

    QTest::newRow("Split") << "Split"
                           << "Wrote Game_prg.bin, Game_chr.bin to ";
    QTest::newRow("Splice") << "Splice"
                            << "Wrote Joined.nes to ";
    QTest::newRow("Multi") << "Multi"
                           << "Wrote RER_Multi_prg.bin, RER_Multi_chr.bin to ";
}

void tool_feedback_test::each_tool_says_what_it_wrote_where()
{
    QFETCH(QString, tool);
    QFETCH(QString, message);

    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom = ines_rom(2, 1);
    const std::string game = fixture.write("Game.nes", rom);
    const std::string out = fixture.make_folder("chips");
    fixture.browse();
    fixture.click_entry("Game.nes");
    if (tool == QStringLiteral("Split")) {
        click(form, "SplitButton");
        // SpeedButton16 asks for the output folder and SpeedButton14 does the split, so the answer
        // has to be waiting before the first of the two.
        fixture.ui().folder_answers.push_back(out);
        click(form, "SpeedButton16");
        click(form, "SpeedButton14");
    } else if (tool == QStringLiteral("Splice")) {
        // Cuts the ROM at its iNES borders: 16 bytes of header, then two PRG banks of 16384 bytes
        // (16 to 32783), then the CHR from 32784 to the end.
        const std::string header = fixture.write("chips/h.bin", rom.substr(0, 16));
        const std::string prg = fixture.write("chips/p.bin", rom.substr(16, 32768));
        const std::string chr = fixture.write("chips/c.bin", rom.substr(16 + 32768));
        splice(fixture, {header, prg, chr}, out + "/Joined.nes");
    } else {
        click(form, "MultiButton");
        // Two games at least make a multigame ROM.
        fixture.ui().open_answers.push_back({game, game});
        click(form, "SpeedButton27");
        fixture.ui().folder_answers.push_back(out);
        click(form, "SpeedButton19");
        click(form, "SpeedButton18");
    }
    QVERIFY(fixture.ui().errors.isEmpty());
    const QString said = status_text(form);
    QVERIFY2(said.startsWith(message) && said.endsWith(QStringLiteral("/chips")), qPrintable(said));
    QVERIFY(QFontMetrics(find_control<QLabel>(form, "Label4")->font()).horizontalAdvance(said) <=
            find_control<QWidget>(form, "DiskBox")->x());
    // A few seconds, then the folder again.
    QTRY_VERIFY_WITH_TIMEOUT(!status_text(form).startsWith(QStringLiteral("Wrote ")), 10000);
    // Either folder will do, the one written to or the one browsed: what matters is that the bar
    // is back to naming a folder.
    QVERIFY(
        status_text(form).endsWith(QStringLiteral("/chips")) ||
        status_text(form).endsWith(QFile::decodeName(zeziver::name_of(fixture.folder()).c_str())));
}

void tool_feedback_test::the_word_goes_at_the_next_action()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("Game.nes", ines_rom(2, 1));
    fixture.browse();
    fixture.click_entry("Game.nes");
    click(form, "SplitButton");
    click(form, "SpeedButton14");
    // Makes sure the word was there at all; without this the check after the key press could pass
    // on a bar that never showed it.
    QVERIFY(status_text(form).startsWith(QStringLiteral("Wrote Game_prg.bin, Game_chr.bin to ")));

    fixture.press_key(Qt::Key_Down);
    // Checked straight after the key, with no waiting, so it is the key that must clear the word
    // and not its time running out.
    QVERIFY(!status_text(form).startsWith(QStringLiteral("Wrote ")));
    QVERIFY(
        status_text(form).endsWith(QFile::decodeName(zeziver::name_of(fixture.folder()).c_str())));
}

void tool_feedback_test::a_long_word_is_shortened_in_the_middle_not_cut_under_the_drives()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    // The name has 52 characters and the word holds it twice: 6 + 52 + 10 + 52 + 17 makes 137
    // characters, too wide for the room before the drives.
    const std::string game = "A game whose name goes on and on past any status bar";
    fixture.write(game + ".nes", ines_rom(2, 1));
    const std::string out = fixture.make_folder("chips");
    fixture.browse();
    fixture.click_entry(game + ".nes");
    click(form, "SplitButton");
    fixture.ui().folder_answers.push_back(out);
    click(form, "SpeedButton16");
    click(form, "SpeedButton14");
    QVERIFY(fixture.ui().errors.isEmpty());

    auto* label = find_control<QLabel>(form, "Label4");
    const QString said = label->text();
    // The room for the text runs from the label's own left edge to the drives' box, so the label's
    // x is taken off.
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(said) <=
                 find_control<QWidget>(form, "DiskBox")->x() - label->x(),
             qPrintable(said));
    // The start and the folder stay; the middle gives way, and the whole word is the tip.
    QVERIFY2(said.startsWith(QStringLiteral("Wrote A game")) &&
                 said.endsWith(QStringLiteral(" to chips")) && said.contains(QChar(0x2026)),
             qPrintable(said));
    // Even the whole word gives the folder by its name alone, without the path the shorter words
    // keep.
    const QString whole = QStringLiteral("Wrote ") + QString::fromStdString(game) +
                          QStringLiteral("_prg.bin, ") + QString::fromStdString(game) +
                          QStringLiteral("_chr.bin to chips");
    QCOMPARE(label->toolTip(), whole);
}

void tool_feedback_test::no_stale_progress_shows_under_a_question()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string rom = ines_rom(2, 1);
    const std::string header = fixture.write("h.bin", rom.substr(0, 16));
    const std::string prg = fixture.write("p.bin", rom.substr(16, 32768));
    const std::string chr = fixture.write("c.bin", rom.substr(16 + 32768));
    // Twice the PRG, 65536 bytes, under a header that still counts two banks (32768): the mismatch
    // is what brings up the question.
    const std::string twice =
        fixture.write("pp.bin", rom.substr(16, 32768) + rom.substr(16, 32768));
    fixture.browse();
    // A first splice with matching pieces runs to its end, so there is finished progress that
    // could be left showing when the second one asks.
    splice(fixture, {header, prg, chr}, fixture.path("one.nes"));
    QVERIFY(fixture.ui().errors.isEmpty());

    auto* bar = find_control<QProgressBar>(form, "ProgressBar3");
    // Starts as true so that the test fails if the question never comes and the hook below never
    // runs.
    bool bar_shown = true;
    // The bar has to be looked at while the question is open; once the splice returns, its state
    // then can no longer be seen.
    fixture.ui().while_asking = [&] { bar_shown = bar->isVisible(); };
    fixture.ui().ask_answers = {true};
    splice(fixture, {header, twice, chr}, fixture.path("two.nes"));
    // The count covers both splices, so it also proves that the matching pieces raised no
    // question.
    QCOMPARE(fixture.ui().questions.size(), 1);
    QVERIFY(!bar_shown);
    QVERIFY(fixture.ui().errors.isEmpty());
    // The yes given above lets the splice go on and write its file despite the mismatch.
    QVERIFY(zeziver::is_file(fixture.path("two.nes")));
}

QTEST_MAIN(tool_feedback_test)
#include "tool_feedback_test.moc"
