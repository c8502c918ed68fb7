// An open panel keeps the keyboard: it opens on its first control, Tab and Shift+Tab go round its
// controls and its X and never out to the tool bar; and every control of the window has a name
// a screen reader can read.
#include "app/support/form_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class panel_keyboard_test : public QObject {
    Q_OBJECT

  private slots:
    void tab_goes_round_the_open_panel_data();
    void tab_goes_round_the_open_panel();
    void every_control_has_a_name_for_screen_readers();
};

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

} // namespace

void panel_keyboard_test::tab_goes_round_the_open_panel_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("panel");

    QTest::newRow("Advanced") << QByteArray("SpeedButton4") << QByteArray("AdvancedBox");
    QTest::newRow("Split") << QByteArray("SplitButton") << QByteArray("Split_box");
    QTest::newRow("Splice") << QByteArray("SpliceButton") << QByteArray("SpliceBox");
    QTest::newRow("Multi") << QByteArray("MultiButton") << QByteArray("MultiBox");
    QTest::newRow("About") << QByteArray("AboutButton") << QByteArray("AboutBox");
    QTest::newRow("Tiles") << QByteArray("TilesButton") << QByteArray("TilesBox");
}

void panel_keyboard_test::tab_goes_round_the_open_panel()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, panel);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("game.nes", ines_rom(2, 1));
    fixture.browse();
    fixture.click_entry("game.nes");
    QTest::mouseClick(find_control<QToolButton>(form, opener.constData()), Qt::LeftButton);
    QWidget* box = find_control<QWidget>(form, panel.constData());
    QVERIFY(box->isVisible());

    // The first control has the keyboard, not the panel's frame.
    QWidget* first = focused();
    QVERIFY(first && first != box && box->isAncestorOf(first));

    // Round once: every stop inside the panel, the X among them.
    QList<QWidget*> round{first};
    for (int step = 0; step < 100; ++step) {
        press(focused(), Qt::Key_Tab);
        QVERIFY2(box->isAncestorOf(focused()), qPrintable(focused()->objectName()));
        if (focused() == first)
            break;
        round.append(focused());
    }
    QCOMPARE(focused(), first);
    QAbstractButton* close = nullptr;
    for (QWidget* stop : round)
        if (auto* button = qobject_cast<QAbstractButton*>(stop);
            button && button->text() == QStringLiteral("X"))
            close = button;
    QVERIFY(close);

    // Shift+Tab goes the same round backwards.
    const qsizetype stops = round.size();
    for (qsizetype back = 1; back <= stops; ++back) {
        press(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), round[(stops - back) % stops]);
    }
    close->setFocus(Qt::TabFocusReason);
    // Enter on the X closes the panel, not the program.
    press(close, Qt::Key_Return);
    QVERIFY(box->isHidden());
    QVERIFY(form.isVisible());
    QVERIFY(fixture.ui().errors.isEmpty());
}

void panel_keyboard_test::every_control_has_a_name_for_screen_readers()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QStringList unnamed;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget);
        // A drop-down's list is read with its drop-down.
        if (!control || (widget->parentWidget() &&
                         qobject_cast<QComboBox*>(widget->parentWidget()->parentWidget())))
            continue;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(reader);
        if (reader->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << widget->objectName() + QLatin1Char(' ') +
                           QLatin1String(widget->metaObject()->className());
    }
    QCOMPARE(unnamed, QStringList());
}

QTEST_MAIN(panel_keyboard_test)
#include "panel_keyboard_test.moc"
