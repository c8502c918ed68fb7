// Controls that the tool panels need beyond the window's own factories.
#pragma once

#include "tools/chip_table.h"

#include <QLabel>
#include <QRect>
#include <QString>

#include <string>

class QComboBox;
class QProgressBar;
class QToolButton;
class QWidget;

// A label that reports a left click, for captions that act on the control beside them.
class clickable_label : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Caption label of a fixed place that reports clicks, with a hand cursor.
clickable_label* make_clickable_label(QWidget* parent, const char* name, const QString& caption,
                                      const QRect& place, const QColor& colour);

// The same at a position, sized to its caption.
clickable_label* make_clickable_label(QWidget* parent, const char* name, const QString& caption,
                                      const QPoint& at, const QColor& colour);

// A chip selector's rows: every chip of the list, in the list's order.
void fill_chip_selector(QComboBox* selector, zeziver::chip_list list);

// Raised push-style button, black text on a grey face, with a hand cursor.
QToolButton* make_push_button(QWidget* parent, const char* name, const QString& caption,
                              const QRect& place, int pixel_size = 9);

// Raised push-style "..." button that opens a chooser, with a hand cursor.
QToolButton* make_chooser_button(QWidget* parent, const char* name, const QRect& place);

// Thin progress bar without text, hidden until a job runs.
QProgressBar* make_progress_bar(QWidget* parent, const char* name, const QRect& place);

// A path shown in a control of the given width: leading folders give way to "..." until it
// fits the control's font.
QString shortened_path_text(const QWidget* control, const std::string& path, int width);
