// A captioned group of exclusive radio buttons whose selection can also be cleared.
#pragma once

#include "app/widgets/control_look.h"

#include <QStringList>

class QButtonGroup;
class QRadioButton;

// Selecting an item from code toggles it as a click does, so the group's idToggled signal
// runs the same handler as the user's choice.
class radio_group : public group_box {
    Q_OBJECT

  public:
    radio_group(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                const QRect& place, const QColor& text, const QColor& background);

    // Selects an item; -1 leaves none selected.
    void select(int index);

    QButtonGroup* buttons() const { return buttons_; }
    QRadioButton* item(int index) const;

  private:
    QButtonGroup* buttons_;
};
