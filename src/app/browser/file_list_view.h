// The file list as a view that reports presses, double clicks and keys the way the browser
// needs them.
#pragma once

#include <QListView>

class file_list_view : public QListView {
    Q_OBJECT

  public:
    explicit file_list_view(QWidget* parent = nullptr);

    // A key is held down in the list or a mouse button on it: what the user is doing there
    // must not be moved by a new listing.
    bool user_busy() const { return pressed_key_ != 0 || button_held_; }

  signals:
    // Any mouse button went down over the list, or a held press moved the selection to
    // another row; a left press has already moved the selection.
    void mouse_pressed();
    // A left double click, reported between its two presses.
    void double_clicked();
    // A key went down, before the list moves its selection.
    void key_pressed(int key, Qt::KeyboardModifiers modifiers);
    // A key came up; the releases of a held key's auto-repeat are not reported, so holding
    // an arrow key reads one header when it is let go.
    void key_released(int key, Qt::KeyboardModifiers modifiers);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    // The key that went down in the list and has not come up yet: the release of a key
    // pressed elsewhere (the key that closed a message box) means nothing here.
    int pressed_key_ = 0;
    bool button_held_ = false;
};
