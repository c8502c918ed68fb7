// The real window on a Wayland compositor: native, mapped by the compositor, and typed into
// through it. wayland_session_test.sh runs this under a headless sway.
#include "app/support/form_fixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QTest>

class wayland_window_test : public QObject {
    Q_OBJECT

  private slots:
    void the_window_is_native_mapped_and_takes_a_key();
};

namespace {

// The compositor's window of this title that it shows, found in its tree.
bool compositor_shows(const QJsonObject& node, const QString& title)
{
    if (node.value(QLatin1String("name")).toString() == title &&
        node.value(QLatin1String("visible")).toBool())
        return true;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            if (compositor_shows(child.toObject(), title))
                return true;
    return false;
}

QJsonObject compositor_tree()
{
    QProcess ipc;
    ipc.start(QStringLiteral("swaymsg"),
              {QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!ipc.waitForFinished() || ipc.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(ipc.readAllStandardOutput()).object();
}

// A key pressed and let go on the compositor's virtual keyboard, as a user types it.
bool type_key(const QString& key)
{
    return QProcess::execute(QStringLiteral("wtype"), {QStringLiteral("-k"), key}) == 0;
}

// Counts the presses of one key that reach the program from the compositor.
class key_counter : public QObject {
  public:
    explicit key_counter(int key) : key_(key) { qApp->installEventFilter(this); }
    int presses = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->key() == key_)
            ++presses;
        return false;
    }

  private:
    int key_;
};

} // namespace

void wayland_window_test::the_window_is_native_mapped_and_takes_a_key()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    form_fixture fixture;
    fixture.write("a.nes", ines_rom(1, 1));
    fixture.write("b.nes", ines_rom(2, 1));
    fixture.browse();
    TForm1& form = fixture.form();
    QTRY_VERIFY(compositor_shows(compositor_tree(), form.windowTitle()));
    // The headless compositor has no keyboard until one is plugged in: this one stays while
    // the test types, so that the window has the keyboard's focus before the first key.
    QProcess keyboard;
    keyboard.start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("600000"),
                                             QStringLiteral("-k"), QStringLiteral("F13")});
    QVERIFY(keyboard.waitForStarted());
    // Keys typed before the window has the keyboard's focus are lost: a key that does
    // nothing here is typed until one arrives.
    const key_counter unused_key(Qt::Key_F13);
    QTRY_VERIFY(type_key(QStringLiteral("F13")) && unused_key.presses > 0);

    fixture.form().browser().select_entry(fixture.row_of("a.nes"));
    QVERIFY(type_key(QStringLiteral("Down")));
    QTRY_COMPARE(form.browser().selected_entry(), std::string("b.nes"));
    // The key came up in the list, which shows the new entry's header.
    QTRY_COMPARE(form.state.rom_file, fixture.path("b.nes"));

    // The compositor moves the window: a press on the title hands the drag to it.
    auto* title = find_control<QLabel>(form, "Label1");
    QTest::mousePress(title, Qt::LeftButton, Qt::NoModifier, title->rect().center());
    QVERIFY(!form.frame().dragging());
    QTest::mouseRelease(title, Qt::LeftButton, Qt::NoModifier, title->rect().center());
    keyboard.kill();
    keyboard.waitForFinished();
}

QTEST_MAIN(wayland_window_test)
#include "wayland_window_test.moc"
