// Tool panel controls.
#include "app/widgets/panel_controls.h"

#include "app/widgets/byte_text.h"
#include "app/widgets/control_look.h"
#include "view/path_shortening.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolButton>

void clickable_label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // The button must come up over the label, so dragging off it before letting go cancels the
    // click. Other mouse buttons are ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

clickable_label* make_clickable_label(QWidget* parent, const char* name, const QString& caption,
                                      const QRect& place, const QColor& colour)
{
    auto* label = new clickable_label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(small_font());
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    set_colours(label, colour);
    label->setGeometry(place);
    return label;
}

clickable_label* make_clickable_label(QWidget* parent, const char* name, const QString& caption,
                                      const QPoint& at, const QColor& colour)
{
    // The zero size only selects the overload for a QRect, and adjustSize replaces it once font
    // and text are set.
    clickable_label* label =
        make_clickable_label(parent, name, caption, QRect(at, QSize(0, 0)), colour);
    label->adjustSize();
    return label;
}

// Rows are appended, so the selector should be empty when this is called: a second call would add
// the list again, and row numbers would no longer match positions in it.
void fill_chip_selector(QComboBox* selector, zeziver::chip_list list)
{
    for (const std::string_view text : zeziver::chip_texts(list))
        selector->addItem(latin1_text(text));
}

QToolButton* make_push_button(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, int pixel_size)
{
    QToolButton* button =
        make_flat_button(parent, name, caption, place, colours::black, {}, pixel_size);
    // Undoes the flat look: the face stays raised without the mouse over it, and the second
    // set_colours adds the background that make_flat_button leaves out.
    button->setAutoRaise(false);
    set_colours(button, colours::black, colours::silver);
    return button;
}

QToolButton* make_chooser_button(QWidget* parent, const char* name, const QRect& place)
{
    return make_push_button(parent, name, QStringLiteral("..."), place);
}

QProgressBar* make_progress_bar(QWidget* parent, const char* name, const QRect& place)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setTextVisible(false);
    // A range of 0 to 0 would turn the bar into a busy indicator, so an idle bar gets one step.
    // progress_on sets the real range when a job reports zero done.
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setGeometry(place);
    bar->hide();
    return bar;
}

QString shortened_path_text(const QWidget* control, const std::string& path, int width)
{
    const QFontMetrics metrics(control->font());
    // Each candidate is measured as the converted text the control will show, not as raw bytes, so
    // the width test matches what is drawn.
    const std::string shown = zeziver::shorten_path(path, width, [&](const std::string& text) {
        return metrics.horizontalAdvance(file_name_text(text));
    });
    return file_name_text(shown);
}
