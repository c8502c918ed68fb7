// The status bar's folder and words.
#include "app/browser/status_bar.h"

#include "app/widgets/byte_text.h"
#include "app/widgets/control_look.h"
#include "app/widgets/panel_controls.h"
#include "platform/paths.h"
#include "view/written_files.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int bar_height = 23;
// The blank the text keeps before the Undo button or the drive selector.
constexpr int text_gap = 4;
constexpr int undo_width = 40;
// How long a passing word stays when nothing else happens.
constexpr int word_ms = 6000;

} // namespace

status_bar::status_bar(QWidget* window) : QObject(window)
{
    panel_ = make_panel(window, "Panel2", colours::black);
    // The label has no size until lay_out gives it one.
    text_label =
        make_label(panel_, "Label4", QStringLiteral("Current path"), QRect(), colours::grey);
    text_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    undo_button =
        make_flat_button(panel_, "UndoButton", QStringLiteral("Undo"), QRect(0, 2, undo_width, 19),
                         colours::aqua, QStringLiteral("Put the file back [Ctrl+Z]"));
    undo_button->hide();

    word_timer = new QTimer(this);
    word_timer->setSingleShot(true);
    word_timer->setInterval(word_ms);
    // When the time is up, the folder last shown replaces the word.
    connect(word_timer, &QTimer::timeout, this, [this] { show_folder(folder_); });
    connect(undo_button, &QToolButton::clicked, this, &status_bar::undo_clicked);
}

void status_bar::lay_out(int window_width, int window_height, int text_end)
{
    panel_->setGeometry(0, window_height - bar_height, window_width, bar_height);
    // The label spans the whole bar, even under the button; show_text keeps the text itself short
    // enough.
    text_label->setGeometry(0, 0, window_width, bar_height);
    text_end_ = text_end;
    undo_button->move(text_end - text_gap - undo_width, undo_button->y());
    // The room may have changed, so the text is made again. This is why a word is kept as a
    // function of the room and not as a finished string.
    show_text();
}

void status_bar::show_folder(const std::string& folder)
{
    // A line break in a name shows as a blank.
    folder_ = folder;
    std::replace(folder_.begin(), folder_.end(), '\n', ' ');
    // The timer, the word and the button are cleared before show_text, which reads the last two to
    // choose the text and its room.
    word_timer->stop();
    word_ = {};
    undo_button->hide();
    show_text();
}

void status_bar::tell_written(const std::vector<std::string>& paths)
{
    // front() below needs at least one path.
    if (paths.empty())
        return;
    std::vector<std::string> names;
    for (const std::string& path : paths)
        names.push_back(zeziver::name_of(path));
    // The first path gives the folder named for all of them.
    const std::string folder = zeziver::folder_of(paths.front());
    // The names and the folder are captured by value, because the word is called again on every
    // later layout, long after paths is gone.
    say(
        [this, names, folder](int room) {
            const QFontMetrics metrics(text_label->font());
            return file_name_text(
                zeziver::written_files_text(names, folder, room, [&](const std::string& text) {
                    // Widths are measured on the decoded text, as it will be drawn, not on the raw
                    // bytes.
                    return metrics.horizontalAdvance(file_name_text(text));
                }));
        },
        false);
}

void status_bar::tell_trashed(const std::string& name)
{
    const QString text =
        QStringLiteral("Moved ") + file_name_text(name) + QStringLiteral(" to the trash");
    // This word ignores the room; show_text cuts it in the middle if it is too long.
    say([text](int) { return text; }, true);
}

void status_bar::tell_deleted(const std::string& name)
{
    const QString text =
        QStringLiteral("Deleted ") + file_name_text(name) + QStringLiteral(" permanently");
    say([text](int) { return text; }, false);
}

void status_bar::end_passing_word()
{
    // The timer runs only for a word without Undo, so an offered Undo survives this call.
    if (word_timer->isActive())
        show_folder(folder_);
}

bool status_bar::undo_offered() const
{
    // isHidden tells whether the button itself was hidden; isVisible would also be false while the
    // window is not shown.
    return !undo_button->isHidden();
}

void status_bar::say(std::function<QString(int room)> word, bool with_undo)
{
    word_ = std::move(word);
    // The button is switched before show_text, since the room for the text depends on it.
    undo_button->setVisible(with_undo);
    // An Undo offer has no time limit. Stopping the timer also keeps the one started by an earlier
    // word from taking the button away.
    if (with_undo)
        word_timer->stop();
    else
        word_timer->start();
    show_text();
}

void status_bar::show_text()
{
    // With text_end_ at 300 the button starts at 300 - 4 - 40 = 256, which leaves 256 - 4 = 252
    // pixels for the text; without the button there are 296.
    const int end = undo_offered() ? undo_button->x() : text_end_;
    // In a very narrow window the difference goes below zero, and the room is then 0.
    const int room = std::max(0, end - text_gap - text_label->x());
    // A word takes the place of the path for as long as it is set.
    const QString text = word_ ? word_(room) : shortened_path_text(text_label, folder_, room);
    // What still does not fit (names too long for any shortening of the folder) is cut in
    // the middle rather than under the drive selector, and shown whole as a tool tip.
    const QString shown = QFontMetrics(text_label->font()).elidedText(text, Qt::ElideMiddle, room);
    text_label->setText(shown);
    text_label->setToolTip(shown == text ? QString() : text);
}
