// The tool bar under the title: folder navigation, the tools, Delete, About, minimise, close.
#pragma once

#include <QFrame>

class QToolButton;

class tool_bar : public QFrame {
    Q_OBJECT

  public:
    explicit tool_bar(QWidget* window);

    // The three right-hand buttons keep to the bar's right end.
    void lay_out();
    void set_delete_enabled(bool enabled);
    // The Delete key's press of the Delete button: nothing while the button is off.
    void press_delete();
    void set_split_enabled(bool enabled);
    void set_splice_enabled(bool enabled);
    // Splice, Multi and About: what opens a panel whatever the selection.
    void set_openers_enabled(bool enabled);

  signals:
    void back_clicked();
    void root_clicked();
    void split_clicked();
    void splice_clicked();
    void multi_clicked();
    void delete_clicked();
    void about_clicked();
    void minimise_clicked();
    void close_clicked();

  private:
    QToolButton* back_button;
    QToolButton* root_button;
    QToolButton* split_button;
    QToolButton* splice_button;
    QToolButton* multi_button;
    QToolButton* delete_button;
    QToolButton* about_button;
    QToolButton* minimise_button;
    QToolButton* close_button;
};
