// The About panel, its tanks and the title wave driven by the window's timer.
#include "about/tank_sprite.h"
#include "about/title_wave.h"
#include "app/browser/file_list_view.h"
#include "app/panels/summary/summary_panel.h"
#include "app/support/fake_host.h"
#include "app/support/form_fixture.h"
#include "app/widgets/control_look.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>
#include <vector>

namespace {

// Tanks 1 to 4.
std::array<QLabel*, 4> tank_images(TForm1& form)
{
    // The order matters: index i here is the picture of state.tanks[i], and the tests below pair
    // the two by index.
    return {find_control<QLabel>(form, "Image1"), find_control<QLabel>(form, "Image2"),
            find_control<QLabel>(form, "Image3"), find_control<QLabel>(form, "Image4")};
}

} // namespace

// Exercises the panel inside the main window and once alone with a recording host. A test that
// needs exact steps stops Timer1 and calls Timer1Timer itself, so that one call is one tick and no
// tick of the real timer comes between two checks. The tick drives two things with different
// conditions: the tanks move while the panel is open, and the title wave moves while SpeedButton5
// is hidden.
class about_panel_test : public QObject {
    Q_OBJECT

  private slots:
    void the_timer_ticks_every_50_ms_and_repaints_the_wave();
    void panel_alone_opens_ticks_and_closes();
    void opening_shows_the_text_and_disables_the_browser_and_tools();
    void closing_restores_the_buttons_by_the_selection_data();
    void closing_restores_the_buttons_by_the_selection();
    void closing_with_nothing_selected_leaves_delete_and_split_off();
    void timer_moves_tanks_only_while_the_panel_is_shown();
    void tanks_show_their_sprites_with_black_transparent();
    void each_tank_shows_the_sprite_of_its_direction();
    void wave_advances_only_while_clear_is_hidden();
    void wave_is_painted_in_the_title();
};

void about_panel_test::opening_shows_the_text_and_disables_the_browser_and_tools()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    QVERIFY(find_control<QWidget>(form, "AboutBox")->isVisible());
    QVERIFY(find_control<QLabel>(form, "Label25")->text().startsWith(QStringLiteral("Zeziver\n")));
    // The two labels carry the same text one pixel apart, so a change to the text or place of one
    // has to be made to the other.
    QCOMPARE(find_control<QLabel>(form, "Label24")->text(),
             find_control<QLabel>(form, "Label25")->text());
    QCOMPARE(find_control<QLabel>(form, "Label24")->pos(),
             find_control<QLabel>(form, "Label25")->pos() + QPoint(1, 1));
    // The casts bring buttons, combo box and list to one pointer type, as the braced list needs.
    for (QWidget* control : {static_cast<QWidget*>(find_control<QToolButton>(form, "SplitButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "SpeedButton4")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "SpliceButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "DelButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "AboutButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "MultiButton")),
                             static_cast<QWidget*>(find_control<QComboBox>(form, "DiskBox")),
                             static_cast<QWidget*>(find_control<file_list_view>(form, "ListBox1"))})
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // Every tank was placed anew just outside an edge.
    for (const auto& tank : form.about().state.tanks) {
        // Speed is in pixels for each tick.
        QVERIFY(tank.speed == 1 || tank.speed == 2);
        // The first step sets frame, so false means that the tank has not moved since it was
        // placed.
        QVERIFY(!tank.frame);
        // One coordinate on an edge value is enough, as the other may lie anywhere along that
        // edge. A picture is 13 pixels wide, so at x = -20 it covers -20 to -8 and nothing of it
        // can be seen.
        QVERIFY(tank.x == -20 || tank.x == 380 || tank.y == -20 || tank.y == 170);
    }
}

void about_panel_test::closing_restores_the_buttons_by_the_selection_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("delete_on");
    QTest::addColumn<bool>("split_on");
    // Delete and Split must not come on merely because the panel closes: for the parent entry and
    // for a folder both stay off.
    QTest::newRow("parent entry") << QStringLiteral("..") << false << false;
    QTest::newRow("ROM") << QStringLiteral("game.nes") << true << true;
    QTest::newRow("folder") << QStringLiteral("roms") << false << false;
}

void about_panel_test::closing_restores_the_buttons_by_the_selection()
{
    QFETCH(QString, select);
    QFETCH(bool, delete_on);
    QFETCH(bool, split_on);
    form_fixture fixture;
    fixture.write("game.nes", ines_rom(1, 1));
    fixture.make_folder("roms");
    fixture.browse();
    // The selection is made before the panel opens, since the list is disabled from then until it
    // closes.
    fixture.click_entry(select.toStdString());
    TForm1& form = fixture.form();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton15"), Qt::LeftButton);
    QVERIFY(!find_control<QWidget>(form, "AboutBox")->isVisible());
    QCOMPARE(find_control<QToolButton>(form, "DelButton")->isEnabled(), delete_on);
    QCOMPARE(find_control<QToolButton>(form, "SplitButton")->isEnabled(), split_on);
    // Unlike the two buttons above, these come back whatever is selected.
    for (QWidget* control : {static_cast<QWidget*>(find_control<QToolButton>(form, "SpeedButton4")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "SpliceButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "AboutButton")),
                             static_cast<QWidget*>(find_control<QToolButton>(form, "MultiButton")),
                             static_cast<QWidget*>(find_control<QComboBox>(form, "DiskBox")),
                             static_cast<QWidget*>(find_control<file_list_view>(form, "ListBox1"))})
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    // Without an active window Qt reports no focus widget at all, and that is accepted too.
    QVERIFY(find_control<file_list_view>(form, "ListBox1")->hasFocus() ||
            !QApplication::focusWidget());
    // Closing parks the pictures to the left of the panel, out of sight for the next opening.
    for (QLabel* image : tank_images(form))
        QCOMPARE(image->x(), -20);
}

void about_panel_test::closing_with_nothing_selected_leaves_delete_and_split_off()
{
    form_fixture fixture;
    fixture.write("game.nes", ines_rom(1, 1));
    fixture.browse();
    fixture.click_entry("game.nes");
    TForm1& form = fixture.form();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    // The list is disabled for the user now, so the selection is cleared by a direct call. Index
    // -1 stands for no entry, and closing must cope with it and not look up a file.
    form.browser().select_entry(-1);
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton15"), Qt::LeftButton);
    QVERIFY(!find_control<QToolButton>(form, "DelButton")->isEnabled());
    QVERIFY(!find_control<QToolButton>(form, "SplitButton")->isEnabled());
}

void about_panel_test::timer_moves_tanks_only_while_the_panel_is_shown()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    find_control<QTimer>(form, "Timer1")->stop();
    // auto makes a copy here, not a reference, so the later comparison is against the old places.
    const auto before = form.about().state.tanks;
    form.about().Timer1Timer();
    // The panel is closed, so the tick must leave the tanks alone.
    QCOMPARE(form.about().state.tanks, before);

    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    // Opening places the tanks anew, so the steps are measured from here and not from the copy
    // taken earlier.
    const auto placed = form.about().state.tanks;
    form.about().Timer1Timer();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& from = placed[i];
        const auto& to = form.about().state.tanks[i];
        // One step of its speed along one axis (a turn may change the axis).
        const int moved = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        // The sum of both distances equals the speed only if nothing else was added: at speed 2,
        // going from y = -20 to y = -18 gives 0 + 2.
        QCOMPARE(moved, from.speed);
        // frame was false after placing and changes with the step.
        QVERIFY(to.frame);
        // The picture has to follow the state in the same tick.
        QCOMPARE(tank_images(form)[i]->pos(), QPoint(to.x, to.y));
    }
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton15"), Qt::LeftButton);
    // Closing moves the pictures but the check is on the state, which a further tick must not
    // change.
    const auto closed = form.about().state.tanks;
    form.about().Timer1Timer();
    QCOMPARE(form.about().state.tanks, closed);
}

void about_panel_test::tanks_show_their_sprites_with_black_transparent()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    find_control<QTimer>(form, "Timer1")->stop();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    // The picture is read after one step, which has put the first tank's sprite into its label.
    form.about().Timer1Timer();
    const QImage sprite = tank_images(form)[0]->pixmap().toImage();
    QCOMPARE(sprite.size(), QSize(13, 13));
    int coloured = 0;
    int transparent = 0;
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x)
            if (sprite.pixelColor(x, y).alpha() == 255) {
                const QColor c = sprite.pixelColor(x, y);
                // An opaque pixel has to be one of the sprite's three colours, so an opaque black
                // one fails here.
                QVERIFY(c == QColor(224, 224, 128) || c == QColor(224, 160, 64) ||
                        c == QColor(160, 128, 0));
                ++coloured;
            } else {
                // A pixel is either fully opaque or fully clear; a soft edge from scaling would
                // fail.
                QCOMPARE(sprite.pixelColor(x, y).alpha(), 0);
                ++transparent;
            }
    // Of the 13 x 13 = 169 pixels more than 40 must be coloured and more than 10 clear, so neither
    // an empty picture nor a solid square passes.
    QVERIFY(coloured > 40);
    QVERIFY(transparent > 10);
}

// Whether the image shows the sprite's shape: its coloured pixels opaque, black transparent.
bool shows_sprite(const QImage& image, int dir, bool frame)
{
    // Only the outline is compared, not the colours. The sprite is indexed by row and then column,
    // while pixelColor takes x first, and a value of 0 is a clear pixel.
    const zeziver::tank_sprite sprite = zeziver::make_tank_sprite(dir, frame);
    for (int y = 0; y < zeziver::tank_sprite_size; ++y)
        for (int x = 0; x < zeziver::tank_sprite_size; ++x)
            if ((image.pixelColor(x, y).alpha() == 255) != (sprite[y][x] != 0))
                return false;
    return true;
}

void about_panel_test::each_tank_shows_the_sprite_of_its_direction()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    find_control<QTimer>(form, "Timer1")->stop();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    std::set<int> directions_seen;
    // Holds the last place of each tank, under the same index as the tank itself.
    std::vector<QPoint> before;
    for (const auto& tank : form.about().state.tanks)
        before.emplace_back(tank.x, tank.y);
    // Enough steps for the tanks to turn at the grid and leave and come back.
    for (int tick = 0; tick < 400; ++tick) {
        form.about().Timer1Timer();
        for (std::size_t i = 0; i < form.about().state.tanks.size(); ++i) {
            const auto& tank = form.about().state.tanks[i];
            QLabel* image = tank_images(form)[i];
            const QPoint at(tank.x, tank.y);
            // A tank that left the panel this step is placed anew and not drawn. A drawn step
            // moves it by its speed exactly; a new place is elsewhere, or by chance the very
            // place where its picture still stands, at the edge it left by.
            const bool placed_anew = (at - before[i]).manhattanLength() != tank.speed;
            // The place is stored before the tank can be skipped, so the next tick measures from
            // the new place. At speed 2 a move from (100, 40) to (102, 40) has length 2 and is
            // checked; a jump from there to (-20, 40) has length 122 and is skipped.
            before[i] = at;
            // The second condition catches a new place whose distance happens to equal the speed:
            // the picture was not moved there, so it may still show the old direction.
            if (placed_anew || image->pos() != at)
                continue;
            const QImage shown = image->pixmap().toImage();
            for (int dir = 0; dir < 4; ++dir) {
                // Either of the two frames will do, as only the direction is tested here.
                const bool shows =
                    shows_sprite(shown, dir, false) || shows_sprite(shown, dir, true);
                // The tank's own direction must match and the other three must not, so this also
                // fails if two directions share an outline.
                QVERIFY2(shows == (dir == tank.dir),
                         qPrintable(QStringLiteral("tank %1 going %2, sprite of %3")
                                        .arg(i)
                                        .arg(tank.dir)
                                        .arg(dir)));
            }
            // A direction counts only after its picture has been checked, not when the tank was
            // skipped.
            directions_seen.insert(tank.dir);
        }
    }
    // Without this the test could pass after skipping every tank or seeing only some of the
    // directions.
    QCOMPARE(directions_seen.size(), std::size_t{4});
}

void about_panel_test::wave_advances_only_while_clear_is_hidden()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    find_control<QTimer>(form, "Timer1")->stop();
    // 62 is the last phase: from 61 one tick gives 62 and the next wraps to 0, so there are 63
    // phases in all.
    panel_of<summary_panel>(form).wave_phase = 61;
    form.about().Timer1Timer();
    QCOMPARE(panel_of<summary_panel>(form).wave_phase, 62);
    form.about().Timer1Timer();
    QCOMPARE(panel_of<summary_panel>(form).wave_phase, 0);
    // While this button is shown the tick leaves the phase at 0, and once it is hidden the count
    // goes on from there.
    find_control<QToolButton>(form, "SpeedButton5")->show();
    form.about().Timer1Timer();
    QCOMPARE(panel_of<summary_panel>(form).wave_phase, 0);
    find_control<QToolButton>(form, "SpeedButton5")->hide();
    form.about().Timer1Timer();
    QCOMPARE(panel_of<summary_panel>(form).wave_phase, 1);
}

void about_panel_test::wave_is_painted_in_the_title()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    find_control<QTimer>(form, "Timer1")->stop();
    panel_of<summary_panel>(form).wave_phase = 0;
    // grab paints the label and its child widgets at once, so no repaint has to be awaited. In the
    // sum below 10 sin 0.05 is about 0.4998, which rounds to 0, so x = 118 goes with W = 128.
    const QImage title = find_control<QLabel>(form, "Label2")->grab().toImage();
    // At phase 0 the red wave's first pixel (k = 1) is at W - 10 - round(10 sin 0.05) = 118.
    QCOMPARE(title.pixelColor(118, 0), QColor(255, 0, 0));
    QCOMPARE(title.pixelColor(119, 0), QColor(255, 0, 0));
    find_control<QToolButton>(form, "SpeedButton5")->show();
    const QImage covered = find_control<QLabel>(form, "Label2")->grab().toImage();
    // With the button shown the wave is not painted, so the same pixel loses its red.
    QVERIFY(covered.pixelColor(118, 0) != QColor(255, 0, 0));
}

void about_panel_test::panel_alone_opens_ticks_and_closes()
{
    // The setup is declared before the panel, so the window, guard and host it lends are still
    // there when the panel is destroyed.
    lone_panel_setup setup;
    about_panel panel(&setup.window, setup.guard, setup.host);
    find_control<QTimer>(panel, "Timer1")->stop();
    QSignalSpy ticks(&panel, &about_panel::ticked);
    panel.Timer1Timer();
    // ticked is emitted even though the panel is closed, and the wave depends on that signal, not
    // on the tanks.
    QCOMPARE(ticks.count(), 1);

    panel.open();
    // The panel does not touch the browser or the tools itself; it tells its host, which here only
    // records the calls.
    QCOMPARE(setup.host.calls, std::vector<std::string>{"open"});
    const auto placed = panel.state.tanks;
    panel.Timer1Timer();
    // One moved tank is enough to make the two differ.
    QVERIFY(panel.state.tanks != placed);
    QCOMPARE(ticks.count(), 2);

    QTest::mouseClick(find_control<QToolButton>(panel, "SpeedButton15"), Qt::LeftButton);
    // Opening and closing are each reported once, in this order, and the tick between them reports
    // nothing.
    QCOMPARE(setup.host.calls, (std::vector<std::string>{"open", "close"}));
    for (const char* name : {"Image1", "Image2", "Image3", "Image4"})
        QCOMPARE(find_control<QLabel>(panel, name)->x(), -20);
}

void about_panel_test::the_timer_ticks_every_50_ms_and_repaints_the_wave()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QTimer* timer = find_control<QTimer>(form, "Timer1");
    QCOMPARE(timer->interval(), 50);
    // The timer runs from the start, without the panel being opened, because the title wave needs
    // it too.
    QVERIFY(timer->isActive());
    // Stopped before the phase and the first picture are taken, so that both belong to the same
    // moment.
    timer->stop();
    QWidget* wave = find_control<QWidget>(form, "Label2Wave");
    const int phase = panel_of<summary_panel>(form).wave_phase;
    const QImage before = wave->grab().toImage();
    form.about().Timer1Timer();
    // The expected phase comes from the same function that knows the wrap, so the check holds at
    // whatever phase the form has reached.
    QCOMPARE(panel_of<summary_panel>(form).wave_phase, zeziver::next_wave_phase(phase));
    QVERIFY(wave->grab().toImage() != before);
}

QTEST_MAIN(about_panel_test)
#include "about_panel_test.moc"
