// The status bar under the list: the listed folder, or for a while a word about what was done
// (the files a tool wrote, a file moved to the trash with its Undo, a file deleted for good).
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class QWidget;

class status_bar : public QObject {
    Q_OBJECT

  public:
    explicit status_bar(QWidget* window);

    // The bar's panel, which also holds the drive selector.
    QFrame* panel() const { return panel_; }
    // Across the window's foot; the text keeps left of text_end (the drive selector's x).
    void lay_out(int window_width, int window_height, int text_end);

    // The folder again, whatever word stood.
    void show_folder(const std::string& folder);
    // "Wrote NAME, NAME to FOLDER" until the next action or a few seconds on.
    void tell_written(const std::vector<std::string>& paths);
    // "Moved NAME to the trash" with Undo, until the folder changes or another word comes.
    void tell_trashed(const std::string& name);
    // "Deleted NAME permanently", as a tool's word: no Undo.
    void tell_deleted(const std::string& name);
    // A key or a press in the list: a passing word gives way to the folder; the trash word
    // with its Undo stays.
    void end_passing_word();
    bool undo_offered() const;

  signals:
    void undo_clicked();

  private:
    // A word in the bar: made for the room it gets, so that it fits again after a resize.
    void say(std::function<QString(int room)> word, bool with_undo);
    // The word, or the folder, fitted left of the Undo button or the drive selector.
    void show_text();

    QFrame* panel_;
    QLabel* text_label;
    QToolButton* undo_button;
    // Ends a passing word.
    QTimer* word_timer;
    std::string folder_;
    std::function<QString(int room)> word_;
    int text_end_ = 0;
};
