// Controls in the window's look, so that every panel builds each control with one call.
#pragma once

#include "view/rgb.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// The colours the window uses by name.
namespace colours {
inline const QColor black{0, 0, 0};
inline const QColor red{255, 0, 0};
inline const QColor lime{0, 255, 0};
inline const QColor green{0, 128, 0};
inline const QColor blue{0, 0, 255};
inline const QColor maroon{128, 0, 0};
inline const QColor grey{128, 128, 128};
inline const QColor silver{192, 192, 192};
inline const QColor aqua{0, 255, 255};
inline const QColor splice_blue{0, 128, 192};
inline const QColor orange{255, 128, 0};
inline const QColor info_blue{0, 64, 128};
inline const QColor panel_grey{30, 30, 30};
} // namespace colours

// A colour the core chose, for painting.
inline QColor to_qcolor(zeziver::rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// The small bold sans font of almost every control, at a pixel height.
QFont small_font(int pixel_size = 9);

// Text and background colour of a plain widget; the background is painted only when given.
void set_colours(QWidget* widget, const QColor& text, const QColor& background = QColor());

// Flat button: raised only under the mouse, hand cursor, hint as tool tip; Tab and Enter reach
// and press it.
QToolButton* make_flat_button(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, const QColor& colour, const QString& hint = {},
                              int pixel_size = 9);

// Label sized to its text at a position, transparent unless a background is given.
QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QPoint& at,
                   const QColor& colour, const QColor& background = QColor());
// Label of a fixed place and size.
QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                   const QColor& colour, const QColor& background = QColor());

// Edit with a grey background and black bold text; max_length 0 means no limit.
QLineEdit* make_edit(QWidget* parent, const char* name, const QRect& place, int max_length = 0);

// Check box with its caption (may be empty) in the given colours.
QCheckBox* make_check_box(QWidget* parent, const char* name, const QString& caption,
                          const QRect& place, const QColor& text = colours::black,
                          const QColor& background = colours::grey);

// Drop-down list without typing: grey background, black text, rows of item_height pixels.
QComboBox* make_combo_box(QWidget* parent, const char* name, const QRect& place,
                          int item_height = 11);

// Names a panel and fills it with a colour; placed by the caller.
void dress_panel(QFrame* panel, const char* name, const QColor& colour);
// Plain panel filled with a colour; placed by the caller.
QFrame* make_panel(QWidget* parent, const char* name, const QColor& colour);

// Tool panel: a frame with a thin border and a caption, hidden until its panel opens.
class group_box : public QFrame {
    Q_OBJECT

  public:
    group_box(QWidget* parent, const QString& caption);
    const QString& caption() const { return caption_; }
    // The panel's X, which Escape presses too.
    void set_close_button(QAbstractButton* button) { close_button_ = button; }
    void press_close_button();
    // The keyboard to the panel's first control as it opens.
    void focus_first_control();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Tab and Shift+Tab go round a tool panel (a box with an X): its controls in order, then
    // its X, never out to the window's other controls.
    bool focusNextPrevChild(bool next) override;

  private:
    // The controls Tab stops at now, the X last.
    QList<QWidget*> tab_stops() const;

    QString caption_;
    QAbstractButton* close_button_ = nullptr;
};

// Names a tool panel, gives it its size and colour and hides it.
void dress_tool_panel(group_box* box, const char* name, const QSize& size,
                      const QColor& background);
// The coloured caption over the box's top line: at 8,0, sized to its text, painting the
// box's background behind it. Named after the box with "Caption" appended.
QLabel* add_caption_label(group_box* box, const QColor& colour);
