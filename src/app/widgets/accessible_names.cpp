// Accessible names from the labels the controls stand beside.
#include "app/widgets/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// How far above a control a label may stand and still be its own.
constexpr int reach_above = 30;

bool has_letter_or_digit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A label's text as a name: "Output path:" reads "Output path".
QString label_name(const QLabel* label)
{
    QString text = label->text().trimmed();
    text.remove(QLatin1Char('&'));
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// The label a control stands beside in its parent: on its row, on the side its kind puts its
// label (a box's caption follows it, a field's label comes first), then on the other side,
// then the nearest above it; nullptr when there is none.
QLabel* label_beside(const QWidget* control, bool label_follows)
{
    const QRect place = control->geometry();
    QLabel* best[3] = {nullptr, nullptr, nullptr};
    int distance[3] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                       std::numeric_limits<int>::max()};
    for (QLabel* label :
         control->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!has_letter_or_digit(label->text()))
            continue;
        const QRect at = label->geometry();
        int kind = 2;
        int away = 0;
        if (at.top() <= place.bottom() && at.bottom() >= place.top()) {
            // A caption may start over the box's own margin.
            const bool after = at.center().x() > place.center().x();
            kind = after == label_follows ? 0 : 1;
            away = std::max(0, after ? at.left() - place.right() : place.left() - at.right());
        } else if (at.bottom() < place.top() && place.top() - at.bottom() <= reach_above) {
            away = (place.top() - at.bottom()) * 1000 + std::abs(at.left() - place.left());
        } else {
            continue;
        }
        if (away < distance[kind]) {
            distance[kind] = away;
            best[kind] = label;
        }
    }
    for (QLabel* label : best)
        if (label)
            return label;
    return nullptr;
}

bool is_control(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

} // namespace

void name_controls_by_their_labels(QWidget* root)
{
    for (QWidget* control : root->findChildren<QWidget*>()) {
        if (!is_control(control) || !control->accessibleName().isEmpty() ||
            !control->parentWidget())
            continue;
        // A drop-down's list is read with the drop-down.
        if (qobject_cast<QAbstractItemView*>(control) &&
            qobject_cast<QComboBox*>(control->parentWidget()->parentWidget()))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        if (button && has_letter_or_digit(button->text()))
            continue;
        const bool box = qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control);
        QLabel* label = label_beside(control, box);
        // A field is what its label says; a button of a sign ("...", "+") says what it does in
        // its hint, or chooses what the label beside it names.
        QString name;
        if (button && !box)
            name = !control->toolTip().isEmpty() ? control->toolTip()
                   : label                       ? QStringLiteral("Choose ") + label_name(label)
                                                 : QString();
        else if (label)
            name = label_name(label);
        if (label && !button)
            label->setBuddy(control);
        if (!name.isEmpty())
            control->setAccessibleName(name);
    }
}
