// A label that reports a click, as the caption labels of the Advanced panel's flags need.
#pragma once

#include <QLabel>

class click_label : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
