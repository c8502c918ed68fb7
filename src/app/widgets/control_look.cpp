// Construction of controls in the window's look.
#include "app/widgets/control_look.h"

#include "app/widgets/flat_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Disabled text in the dark window stays readable but clearly dimmed.
const QColor disabled_text{64, 64, 64};

// Names are plain Latin-1 literals. The caption label of a box derives its own name from the one
// set here.
void name_control(QWidget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
}

// Popup rows of a fixed height.
class fixed_row_delegate : public QStyledItemDelegate {
  public:
    fixed_row_delegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height)
    {
    }
    // Keeps the width the style computes and replaces only the height: a hint of 80 by 17 with
    // height_ 11 becomes 80 by 11.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

// An open drop-down list lets the keys its own handling does not take go on to the window's
// shortcuts, so its Escape would close the panel under it. Claiming Escape for the list keeps
// it from them; the list then closes on it alone.
class drop_down_escape : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ShortcutOverride to the focused widget before it tries the shortcuts. Accepting
        // it makes the key arrive as an ordinary key press instead.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            event->accept();
        // The base returns false, so the event still reaches the list. Returning true here would
        // swallow it.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The size is in pixels, not points, so the text keeps step with the pixel geometry of the
// controls whatever the screen's resolution.
QFont small_font(int pixel_size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixel_size);
    font.setBold(true);
    return font;
}

void set_colours(QWidget* widget, const QColor& text, const QColor& background)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    // Must follow the loop above: setColor without a group writes all groups, Disabled included,
    // and would overwrite the dimmed text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled_text);
    // An invalid colour, the default argument, leaves the background roles and the fill flag as
    // they were, so whatever lies behind the widget shows through.
    if (background.isValid()) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

QToolButton* make_flat_button(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, const QColor& colour, const QString& hint,
                              int pixel_size)
{
    // A flat_button rather than a plain QToolButton, since Tab focus, pressing by Enter and the
    // focus mark come from that class.
    auto* button = new flat_button(parent);
    name_control(button, name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(hint);
    button->setFont(small_font(pixel_size));
    set_colours(button, colour);
    button->setGeometry(place);
    return button;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
                   const QColor& colour, const QColor& background)
{
    // The empty size is only a placeholder. The overload for a QRect sets text and font first,
    // which adjustSize then measures.
    QLabel* label = make_label(parent, name, caption, QRect(at, QSize()), colour, background);
    label->adjustSize();
    return label;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                   const QColor& colour, const QColor& background)
{
    auto* label = new QLabel(caption, parent);
    name_control(label, name);
    label->setFont(small_font());
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    set_colours(label, colour, background);
    label->setGeometry(place);
    return label;
}

QLineEdit* make_edit(QWidget* parent, const char* name, const QRect& place, int max_length)
{
    auto* edit = new QLineEdit(parent);
    name_control(edit, name);
    edit->setFont(small_font());
    edit->setFrame(false);
    edit->setTextMargins(1, 0, 1, 0);
    set_colours(edit, colours::black, colours::grey);
    // Zero or a negative value leaves QLineEdit's own default limit in place.
    if (max_length > 0)
        edit->setMaxLength(max_length);
    edit->setGeometry(place);
    return edit;
}

QCheckBox* make_check_box(QWidget* parent, const char* name, const QString& caption,
                          const QRect& place, const QColor& text, const QColor& background)
{
    auto* box = new QCheckBox(caption, parent);
    name_control(box, name);
    box->setFont(small_font());
    set_colours(box, text, background);
    box->setGeometry(place);
    return box;
}

QComboBox* make_combo_box(QWidget* parent, const char* name, const QRect& place, int item_height)
{
    auto* box = new QComboBox(parent);
    name_control(box, name);
    box->setEditable(false);
    box->setFont(small_font());
    set_colours(box, colours::black, colours::grey);
    // The box is the delegate's parent, so the two are destroyed together.
    box->setItemDelegate(new fixed_row_delegate(item_height, box));
    set_colours(box->view(), colours::black, colours::grey);
    // The filter sits on the view, not the box, because the view handles the keys while the list
    // is open. The box owns the filter.
    box->view()->installEventFilter(new drop_down_escape(box));
    box->setGeometry(place);
    return box;
}

// Split from make_panel so that a QFrame created elsewhere, such as a subclass, can get the same
// look. Children without a font of their own inherit the one set here.
void dress_panel(QFrame* panel, const char* name, const QColor& colour)
{
    name_control(panel, name);
    panel->setFont(small_font());
    set_colours(panel, colours::black, colour);
}

QFrame* make_panel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* panel = new QFrame(parent);
    dress_panel(panel, name, colour);
    return panel;
}

group_box::group_box(QWidget* parent, const QString& caption) : QFrame(parent), caption_(caption)
{
    // The frame itself has no text a screen reader could read, so the caption is given to it as
    // its name.
    setAccessibleName(caption);
}

void group_box::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // A thin line round the box, starting at the middle of the caption's height.
    QPainter painter(this);
    painter.setPen(QColor(90, 90, 90));
    const int top = fontMetrics().height() / 2;
    // A one pixel pen draws one pixel beyond the given width and height, hence the two
    // subtractions. A box of 100 by 50 with a font height of 12 gets the rectangle 0, 6, 99, 43,
    // whose line ends on column 99 and row 49.
    painter.drawRect(QRect(0, top, width() - 1, height() - top - 1));
}

void group_box::press_close_button()
{
    // Without a close button nothing happens, and click() does nothing on a disabled one.
    if (close_button_)
        close_button_->click();
}

namespace {

// An exclusive group of radio buttons is one stop, at its checked button (or its first when
// none is checked), as Tab treats such a group everywhere.
bool stands_for_its_group(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || !button->isCheckable() || button->isChecked() || !button->group() ||
        !button->group()->exclusive())
        return true;
    // Only an unchecked member of an exclusive group gets here. With three buttons and none
    // checked, the first added is the stop; once the second is checked, the first and third both
    // return false.
    const QList<QAbstractButton*> members = button->group()->buttons();
    return !button->group()->checkedButton() && members.front() == button;
}

} // namespace

// Worked out anew at each call, so controls shown, hidden, enabled or checked since the last Tab
// count at once.
QList<QWidget*> group_box::tab_stops() const
{
    QList<QWidget*> stops;
    // The focus chain is a ring through the whole window, so the walk ends back at this box, and
    // isAncestorOf drops the controls outside it.
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain())
        if (isAncestorOf(widget) && widget != close_button_ &&
            (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            stands_for_its_group(widget))
            stops.append(widget);
    // Added after the walk, so the X comes last wherever it stands in the focus chain.
    if (close_button_ && close_button_->isVisible() && close_button_->isEnabled())
        stops.append(close_button_);
    return stops;
}

// The box must be visible already, since tab_stops skips hidden controls; TForm1::open_panel shows
// the panel first. With no stop the box itself takes the focus.
void group_box::focus_first_control()
{
    const QList<QWidget*> stops = tab_stops();
    if (stops.isEmpty())
        setFocus();
    else
        stops.front()->setFocus(Qt::TabFocusReason);
}

bool group_box::focusNextPrevChild(bool next)
{
    // A box inside a panel (a radio group) leaves the round to the panel that holds it.
    const QList<QWidget*> stops = close_button_ ? tab_stops() : QList<QWidget*>();
    // Qt passes the request from the focused control up through its parents, so the base call
    // hands it on to the panel around this box.
    if (stops.isEmpty())
        return QFrame::focusNextPrevChild(next);
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // The focus may be on none of the stops, for example on the box itself: Tab then goes to the
    // first and Shift+Tab to the last. Otherwise it wraps: with four stops, Tab from 3 gives (3 +
    // 1) % 4 = 0, and Shift+Tab from 0 gives (0 + 3) % 4 = 3. Adding count - 1 keeps the left side
    // from going negative.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void dress_tool_panel(group_box* box, const char* name, const QSize& size, const QColor& background)
{
    name_control(box, name);
    box->setFont(small_font());
    set_colours(box, colours::black, background);
    box->resize(size);
    box->hide();
}

QLabel* add_caption_label(group_box* box, const QColor& colour)
{
    // The box must have its name, font and colours by now, as all three are read here. A box named
    // "Split" gives "SplitCaption".
    const QByteArray name = box->objectName().toLatin1() + "Caption";
    QLabel* label = make_label(box, name.constData(), box->caption(), QPoint(8, 0), colour,
                               box->palette().color(QPalette::Window));
    // make_label measured the text in the default small font. The box may use another, so the
    // label is sized again.
    label->setFont(box->font());
    label->adjustSize();
    return label;
}
