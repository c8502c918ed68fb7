// Radio groups in the window's look.
#include "app/widgets/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>

namespace {

// Items stacked under the caption line, one small-font row each.
constexpr int first_item_y = 11;
constexpr int item_height = 13;
// The left margin, kept on the right as well: a group 100 wide gives its buttons 100 - 2 * 6 = 88.
constexpr int item_x = 6;

} // namespace

radio_group::radio_group(QWidget* parent, const char* name, const QString& caption,
                         const QStringList& items, const QRect& place, const QColor& text,
                         const QColor& background)
    : group_box(parent, caption), buttons_(new QButtonGroup(this))
{
    setObjectName(QLatin1String(name));
    setFont(small_font());
    set_colours(this, text, background);
    // Comes before the loop, because the buttons take their width from width().
    setGeometry(place);
    // Needs the name, font and colours set above, since the caption label copies them from the
    // group.
    add_caption_label(this, text);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(QLatin1String(name) + QStringLiteral("Item") + QString::number(i));
        button->setFont(small_font());
        button->setCursor(Qt::PointingHandCursor);
        set_colours(button, text, background);
        // Items 0, 1 and 2 stand at y 11, 24 and 37.
        button->setGeometry(item_x, first_item_y + i * item_height, width() - 2 * item_x,
                            item_height);
        // The id is the item's position, which select and item rely on to find the button.
        buttons_->addButton(button, i);
    }
}

void radio_group::select(int index)
{
    // An index from zero up must belong to an existing item.
    if (index >= 0) {
        buttons_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group keeps one item checked; unchecking needs it lifted for a moment.
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        // Restored at once, or later clicks could leave several items checked.
        buttons_->setExclusive(true);
    }
}

QRadioButton* radio_group::item(int index) const
{
    // The cast holds because the constructor adds only QRadioButtons. An index without a button
    // gives null.
    return static_cast<QRadioButton*>(buttons_->button(index));
}
