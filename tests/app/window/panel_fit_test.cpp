// What the window shows fits where it is shown: every panel inside the list at the smallest
// window with its controls inside it, apart and uncut, the tanks inside the About panel, the
// header's 1Ah visible, cut names in a tooltip.
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"
#include "support/rom_image.h"

#include "about/tank.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <cstdlib>

namespace {

const std::string nes2_rom = zeziver::testing::make_rom(
    {.prg_kb = 32, .chr_kb = 8, .mapper = 300, .nes2 = true, .submapper = 1});

// The part of a widget that shows on screen: clipped by each of its parents.
QRect shown_rect(QWidget* widget, QWidget* window)
{
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return shown;
}

// Every shown control of container lies inside it, keeps apart from the others and shows its
// whole text; a section of controls within (the NES 2.0 fields) is checked the same way.
// Controls may share their outer pixel, as edits meet their "..." buttons and a flag's box its
// caption; drawings over the panel (the tanks, the About text's shadow) take no clicks and may
// lie over anything.
void check_controls(QWidget* container, QStringList& faults)
{
    const auto body = [](const QWidget* control) {
        return control->geometry().adjusted(1, 1, -1, -1);
    };
    const auto drawing = [](const QWidget* control) {
        return control->testAttribute(Qt::WA_TransparentForMouseEvents);
    };
    const QList<QWidget*> controls = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls) {
        if (control->isHidden())
            continue;
        const QString name = control->objectName();
        if (!container->rect().contains(control->geometry()))
            faults << name + QStringLiteral(" outside");
        if (const auto* label = qobject_cast<QLabel*>(control);
            label && !label->wordWrap() && label->pixmap().isNull() &&
            label->width() < label->sizeHint().width())
            faults << name + QStringLiteral(" cut");
        if (const auto* button = qobject_cast<QAbstractButton*>(control);
            button && button->width() < button->fontMetrics().horizontalAdvance(button->text()))
            faults << name + QStringLiteral(" cut");
        for (QWidget* other : controls) {
            if (other <= control || other->isHidden() || drawing(control) || drawing(other))
                continue;
            if (body(control).intersects(body(other)))
                faults << name + QStringLiteral(" over ") + other->objectName();
        }
        if (qobject_cast<QFrame*>(control) && !qobject_cast<QLabel*>(control) &&
            !qobject_cast<QAbstractScrollArea*>(control) && !qobject_cast<group_box*>(control))
            check_controls(control, faults);
    }
}

} // namespace

class panel_fit_test : public QObject {
    Q_OBJECT

  private slots:
    void every_panel_fits_the_list_at_the_smallest_window_data();
    void every_panel_fits_the_list_at_the_smallest_window();
    void the_advanced_panel_stays_centred_when_its_mode_changes();
    void tanks_stay_inside_the_about_panel_and_under_its_x();
    void the_signature_end_byte_shows_as_a_symbol();
    void a_cut_name_shows_whole_in_a_tooltip();
};

void panel_fit_test::every_panel_fits_the_list_at_the_smallest_window_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("panel");
    QTest::addColumn<bool>("nes2");

    for (const bool nes2 : {false, true}) {
        const char* mode = nes2 ? "NES 2.0" : "iNES";
        QTest::addRow("Advanced, %s", mode)
            << QByteArray("SpeedButton4") << QByteArray("AdvancedBox") << nes2;
        QTest::addRow("Split, %s", mode)
            << QByteArray("SplitButton") << QByteArray("Split_box") << nes2;
        QTest::addRow("Splice, %s", mode)
            << QByteArray("SpliceButton") << QByteArray("SpliceBox") << nes2;
        QTest::addRow("Multi, %s", mode)
            << QByteArray("MultiButton") << QByteArray("MultiBox") << nes2;
        QTest::addRow("About, %s", mode)
            << QByteArray("AboutButton") << QByteArray("AboutBox") << nes2;
        QTest::addRow("Tiles, %s", mode)
            << QByteArray("TilesButton") << QByteArray("TilesBox") << nes2;
    }
}

void panel_fit_test::every_panel_fits_the_list_at_the_smallest_window()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, panel);
    QFETCH(bool, nes2);

    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", nes2 ? nes2_rom : ines_rom(2, 1));
    fixture.browse();
    form.resize(550, 300);
    QTRY_COMPARE(form.size(), QSize(550, 300));
    fixture.click_entry("a.nes");

    QTest::mouseClick(find_control<QToolButton>(form, opener.constData()), Qt::LeftButton);
    QWidget* box = find_control<QWidget>(form, panel.constData());
    QVERIFY(box->isVisible());
    const auto list = [&] { return find_control<file_list_view>(form, "ListBox1")->geometry(); };
    // The window may grow to hold the panel; the list then holds it.
    QTRY_VERIFY2(list().contains(box->geometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 over the list at %6,%7 %8x%9")
                                .arg(QString::fromLatin1(panel))
                                .arg(box->x())
                                .arg(box->y())
                                .arg(box->width())
                                .arg(box->height())
                                .arg(list().x())
                                .arg(list().y())
                                .arg(list().width())
                                .arg(list().height())));
    // Every control of the panel can be reached: none lies outside what shows.
    for (QWidget* control : box->findChildren<QWidget*>()) {
        if (control->isHidden() || control->isWindow() || !control->parentWidget()->isVisible())
            continue;
        QVERIFY2(list().contains(shown_rect(control, &form)) ||
                     shown_rect(control, &form).isEmpty(),
                 qPrintable(control->objectName()));
    }
    // Each control inside its panel, apart from the others and with its whole text.
    QStringList faults;
    check_controls(box, faults);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
    QVERIFY(fixture.ui().errors.isEmpty());
    const QByteArray screenshots = qgetenv("ZEZIVER_SCREENSHOTS");
    if (!screenshots.isEmpty() && nes2 && panel == "AdvancedBox")
        QVERIFY(form.grab().save(QString::fromLocal8Bit(screenshots) +
                                 QStringLiteral("/advanced_panel_nes2_smallest_window.png")));

    // Closed, the window can be made as small as ever again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(box->isHidden());
    QCOMPARE(form.minimumSize(), QSize(550, 300));
}

void panel_fit_test::the_advanced_panel_stays_centred_when_its_mode_changes()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(2, 1));
    fixture.browse();
    form.resize(550, 300);
    QTRY_COMPARE(form.size(), QSize(550, 300));
    fixture.click_entry("a.nes");
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton4"), Qt::LeftButton);
    QWidget* box = find_control<QWidget>(form, "AdvancedBox");
    const auto centred = [&] {
        const QRect list = find_control<file_list_view>(form, "ListBox1")->geometry();
        return list.contains(box->geometry()) &&
               std::abs(box->geometry().center().y() - list.center().y()) <= 1 &&
               std::abs(box->geometry().center().x() - list.center().x()) <= 1;
    };
    QVERIFY(centred());
    const int ines_height = box->height();

    // Converting grows the box; Reload reads the iNES file again and shrinks it.
    QTest::mouseClick(find_control<QToolButton>(form, "convert_button"), Qt::LeftButton);
    QVERIFY(box->height() > ines_height);
    QTRY_VERIFY(centred());
    QTest::mouseClick(find_control<QToolButton>(form, "SpeedButton10"), Qt::LeftButton);
    QCOMPARE(box->height(), ines_height);
    QTRY_VERIFY(centred());
    QVERIFY(fixture.ui().errors.isEmpty());
}

void panel_fit_test::tanks_stay_inside_the_about_panel_and_under_its_x()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    QTest::mouseClick(find_control<QToolButton>(form, "AboutButton"), Qt::LeftButton);
    QWidget* box = find_control<QWidget>(form, "AboutBox");
    QWidget* close = find_control<QToolButton>(form, "SpeedButton15");
    const QRect x_place = close->geometry();

    // Nothing but the X where it shows, and the panel's border line.
    for (QLabel* tank : box->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Image"))))
        tank->hide();
    const QImage alone = box->grab().toImage();
    for (QLabel* tank : box->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Image"))))
        tank->show();

    struct place {
        int x;
        int y;
        int dir;
    };
    // Driving right across the X, and left out over the left border.
    for (const place start : {place{x_place.x() - 4, x_place.y(), zeziver::tank_right},
                              place{x_place.x() + 2, x_place.y() + 2, zeziver::tank_right},
                              place{2, 60, zeziver::tank_left}, place{100, 1, zeziver::tank_up}}) {
        for (auto& tank : form.about().state.tanks)
            tank = {.x = start.x, .y = start.y, .speed = 1, .dir = start.dir};
        form.about().Timer1Timer();
        const QImage shown = box->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const bool on_x = x_place.contains(x, y);
                const bool on_border = x == 0 || y == box->height() - 1 || x == box->width() - 1 ||
                                       y == box->fontMetrics().height() / 2;
                if (on_x || on_border)
                    QVERIFY2(shown.pixel(x, y) == alone.pixel(x, y),
                             qPrintable(QStringLiteral("a tank over %1,%2").arg(x).arg(y)));
            }
    }
}

void panel_fit_test::the_signature_end_byte_shows_as_a_symbol()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    fixture.write("a.nes", ines_rom(2, 1));
    fixture.browse();
    fixture.click_entry("a.nes");
    const QString summary = find_control<QLabel>(form, "Label3")->text();
    QVERIFY2(summary.startsWith(QStringLiteral("HDR: NES\u2192\n")), qPrintable(summary));
    QVERIFY(!summary.contains(QChar(0x1a)));
}

void panel_fit_test::a_cut_name_shows_whole_in_a_tooltip()
{
    form_fixture fixture;
    TForm1& form = fixture.form();
    const std::string long_name(120, 'n');
    fixture.write(long_name + ".nes", ines_rom(1, 1));
    fixture.write("short.nes", ines_rom(1, 1));
    fixture.browse();
    auto* list = find_control<file_list_view>(form, "ListBox1");

    struct hover {
        std::string name;
        QString tip;
    };
    for (const hover& row :
         {hover{long_name + ".nes", QFile::decodeName((long_name + ".nes").c_str())},
          hover{"short.nes", QString()}}) {
        QToolTip::hideText();
        const QPoint at =
            list->visualRect(list->model()->index(fixture.row_of(row.name), 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        // A tip going away takes a moment.
        QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), row.tip);
    }
}

QTEST_MAIN(panel_fit_test)
#include "panel_fit_test.moc"
