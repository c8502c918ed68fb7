// Labels that answer a click, as the captions beside the Multi panel's check boxes do.
#pragma once

#include <QObject>

class QLabel;

class label_clicks : public QObject {
    Q_OBJECT

  public:
    // Watches the label; the watcher lives as long as the label.
    explicit label_clicks(QLabel* label);

  signals:
    // A left button went up over the label.
    void clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
