// The real choosers, driven as a user drives them: a typed name takes the chosen filter's
// suffix, and a typed folder that does not exist is created once the user agrees.
#include "app/dialogs/dialog_texts.h"
#include "app/dialogs/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// Opens the real dialogs of qt_dialogs and answers them from inside their own event loops. A call
// such as save_file blocks until its dialog closes, so a test first hands its answer to when_shown
// and then makes the call; the answer runs from a timer while the call waits. Where one dialog
// opens another, the next step is queued from within the current one, before the action that opens
// it. The results are checked after the call has returned.
class dialogs_test : public QObject {
    Q_OBJECT

  private slots:
    void a_typed_name_takes_the_suffix_of_the_chosen_filter_data();
    void a_typed_name_takes_the_suffix_of_the_chosen_filter();
    void a_typed_missing_folder_is_created_after_asking_data();
    void a_typed_missing_folder_is_created_after_asking();
    void message_boxes_show_their_text_as_plain_text();
};

namespace {

// Runs step on the next modal window once it shows.
void when_shown(std::function<void(QWidget*)> step, int tries = 200)
{
    // Looks every 10 ms and queues itself again with one try fewer until a modal window is there.
    // With the default of 200 that is 201 looks, about two seconds, after which the step is
    // dropped without a word. The lambda holds a copy of step, since the caller's argument is gone
    // by the time the timer fires.
    QTimer::singleShot(10, [step, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && tries > 0)
            when_shown(step, tries - 1);
        else if (modal)
            step(modal);
    });
}

// Types a name into a file dialog's name field.
void type_name(QWidget* dialog, const QString& name)
{
    // fileNameEdit is the object name inside Qt's own widget dialog; a native chooser would have
    // no such child.
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
}

} // namespace

void dialogs_test::a_typed_name_takes_the_suffix_of_the_chosen_filter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::newRow("iNES files") << 0 << QStringLiteral("hdr.nes");
    QTest::newRow("Binary files") << 1 << QStringLiteral("hdr.bin");
    // The default suffix nes is set for this row too, yet the name must stay bare.
    QTest::newRow("All files") << 2 << QStringLiteral("hdr");
}

void dialogs_test::a_typed_name_takes_the_suffix_of_the_chosen_filter()
{
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    qt_dialogs ui(nullptr);
    // No filter has the index -1, so a match at the end shows that save_file wrote the choice
    // back.
    int chosen = -1;
    file_dialog_request request;
    request.title = save_ines_title;
    request.filters = rom_file_filters;
    request.default_suffix = QStringLiteral("nes");
    request.folder = QFile::encodeName(folder.path()).toStdString();
    request.chosen_filter = &chosen;
    when_shown([filter](QWidget* dialog) {
        // The user picks the filter from the list of types.
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // Home goes to the first type whatever was selected before, and one Down for each index
        // follows: filter 2 takes two presses and ends on the third type.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Home);
        for (int step = 0; step < filter; ++step)
            QTest::keyClick(types, Qt::Key_Down);
        type_name(dialog, QStringLiteral("hdr"));
        // QFileDialog makes accept protected, but it is public in QDialog, so the call goes
        // through the base and still reaches the override.
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<std::string> path = ui.save_file(request);
    QVERIFY(path);
    QCOMPARE(QFileInfo(QFile::decodeName(path->c_str())).fileName(), saved);
    QCOMPARE(chosen, filter);
}

void dialogs_test::a_typed_missing_folder_is_created_after_asking_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void dialogs_test::a_typed_missing_folder_is_created_after_asking()
{
    QFETCH(bool, agreed);
    QTemporaryDir folder;
    const QString made = QDir(folder.path()).filePath(QStringLiteral("new roms"));
    qt_dialogs ui(nullptr);
    QString question;
    // Capturing by reference holds here because choose_folder below does not return, and the
    // locals do not go away, while the dialogs are open.
    when_shown([&](QWidget* dialog) {
        type_name(dialog, QStringLiteral("new roms"));
        // This has to be queued before accept, which opens the question and does not return until
        // it is answered.
        when_shown([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            question = message->text();
            QCOMPARE(message->textFormat(), Qt::PlainText);
            message->button(agreed ? QMessageBox::Yes : QMessageBox::No)->click();
            // Refused, the chooser stays open until the user cancels it.
            if (!agreed)
                when_shown([](QWidget* chooser) { static_cast<QDialog*>(chooser)->reject(); });
        });
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<std::string> chosen =
        ui.choose_folder(output_folder_title, QFile::encodeName(folder.path()).toStdString());
    QVERIFY(question.contains(QStringLiteral("new roms")));
    // A refusal must leave no folder behind and return no path.
    QCOMPARE(QFileInfo(made).isDir(), agreed);
    QCOMPARE(chosen.has_value(), agreed);
    // Canonical paths compare equal even if the temporary folder is reached through a link. They
    // are empty for a missing path, which the isDir check above rules out.
    if (agreed)
        QCOMPARE(QFileInfo(QFile::decodeName(chosen->c_str())).canonicalFilePath(),
                 QFileInfo(made).canonicalFilePath());
}

// A file named with markup reads literally: no part of the message hides behind it.
void dialogs_test::message_boxes_show_their_text_as_plain_text()
{
    const QString problem = QStringLiteral(
        "No trash can take x<font color=#efefef>.nes: /media/usb/.Trash-1000 cannot be made "
        "(File access denied).");
    qt_dialogs ui(nullptr);
    QStringList shown;
    const auto read_and_answer = [&](QMessageBox::StandardButton answer) {
        // answer is copied because it ends with this call, before the timer fires; shown belongs
        // to the test and outlives both dialogs.
        when_shown([&shown, answer](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            // With automatic detection Qt could take the font tag for markup and leave it out of
            // the visible text.
            QCOMPARE(message->textFormat(), Qt::PlainText);
            shown << message->text();
            message->button(answer)->click();
        });
    };
    read_and_answer(QMessageBox::Ok);
    ui.show_error(problem);
    read_and_answer(QMessageBox::No);
    QVERIFY(!ui.ask(problem + QStringLiteral("\n\nDelete permanently?")));
    // Two entries in this order show that both boxes opened, and that the tag and the line breaks
    // arrived unchanged.
    QCOMPARE(shown, (QStringList{problem, problem + QStringLiteral("\n\nDelete permanently?")}));
}

QTEST_MAIN(dialogs_test)
#include "dialogs_test.moc"
