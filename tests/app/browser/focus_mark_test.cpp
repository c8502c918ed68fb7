// The focused row's dotted mark lies inside its row at every scale, so that moving the focus
// with the arrow keys leaves no line behind on the rows it passed.
#include "app/browser/file_list_view.h"
#include "app/support/form_fixture.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>

class focus_mark_test : public QObject {
    Q_OBJECT

  private slots:
    void moving_the_focus_leaves_no_line_behind_data();
    void moving_the_focus_leaves_no_line_behind();
};

namespace {

// The list's rows drawn by its delegate into picture, the focus on focused_row; only the
// rows of redrawn are drawn, clipped to them, as the list repaints what changed.
void draw_rows(file_list_view& list, QImage& picture, int focused_row, const QList<int>& redrawn)
{
    QPainter painter(&picture);
    QRegion changed;
    for (const int row : redrawn)
        changed += list.visualRect(list.model()->index(row, 0));
    painter.setClipRegion(changed);
    for (const int row : redrawn) {
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        option.rect = list.visualRect(index);
        option.font = list.font();
        option.fontMetrics = QFontMetrics(list.font());
        option.state = QStyle::State_Enabled;
        if (row == focused_row)
            option.state |= QStyle::State_HasFocus | QStyle::State_Selected;
        list.itemDelegate()->paint(&painter, option, index);
    }
}

} // namespace

void focus_mark_test::moving_the_focus_leaves_no_line_behind_data()
{
    QTest::addColumn<qreal>("scale");

    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
    QTest::newRow("scale 2") << 2.0;
}

void focus_mark_test::moving_the_focus_leaves_no_line_behind()
{
    QFETCH(qreal, scale);

    form_fixture fixture;
    for (const char* name : {"a.nes", "b.nes", "c.nes", "d.nes"})
        fixture.write(name, ines_rom(1, 1));
    fixture.browse();
    auto& list = *find_control<file_list_view>(fixture.form(), "ListBox1");
    const QSize size = list.viewport()->size() * scale;
    const QList<int> every_row{0, 1, 2, 3, 4};

    // Down from row 2 to row 3: only those two rows are drawn again.
    QImage moved(size, QImage::Format_RGB32);
    moved.setDevicePixelRatio(scale);
    moved.fill(Qt::black);
    draw_rows(list, moved, 2, every_row);
    draw_rows(list, moved, 3, {2, 3});

    QImage fresh(size, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(scale);
    fresh.fill(Qt::black);
    draw_rows(list, fresh, 3, every_row);
    QCOMPARE(moved, fresh);
}

QTEST_MAIN(focus_mark_test)
#include "focus_mark_test.moc"
