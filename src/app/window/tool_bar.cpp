// The tool bar's buttons and their places.
#include "app/window/tool_bar.h"

#include "app/widgets/control_look.h"

#include <QToolButton>

// Builds nine flat buttons at fixed places and turns each click into a signal of the bar's own, so
// the bar acts on nothing itself. The window around it connects those signals and decides which
// buttons are on, through the set_..._enabled methods. The three right-hand buttons are made at x
// 0 and overlap there until lay_out places them from the bar's width, so it has to run before the
// bar is seen and after each change of width.
tool_bar::tool_bar(QWidget* window) : QFrame(window)
{
    dress_panel(this, "Panel3", colours::black);
    back_button = make_flat_button(this, "SpeedButton2", QStringLiteral("<-"), QRect(10, 2, 22, 22),
                                   colours::red, QStringLiteral("Previous folder [Backspace]"), 16);
    root_button = make_flat_button(this, "SpeedButton7", QStringLiteral("\\"), QRect(34, 2, 22, 22),
                                   colours::lime, QStringLiteral("Root folder [Ctrl+\\]"), 16);
    split_button =
        make_flat_button(this, "SplitButton", QStringLiteral("Split"), QRect(66, 2, 47, 22),
                         colours::lime, QStringLiteral("Split rom file to bin files"));
    // Nothing is selected yet when the bar is made, so Split stays off until set_split_enabled
    // turns it on.
    split_button->setEnabled(false);
    splice_button =
        make_flat_button(this, "SpliceButton", QStringLiteral("Splice"), QRect(120, 2, 47, 22),
                         colours::splice_blue, QStringLiteral("Splice bin files to one rom file"));
    multi_button =
        make_flat_button(this, "MultiButton", QStringLiteral("Multi"), QRect(176, 2, 49, 22),
                         colours::orange, QStringLiteral("Make multigame rom files"));
    delete_button =
        make_flat_button(this, "DelButton", QStringLiteral("Delete"), QRect(232, 2, 49, 22),
                         colours::red, QStringLiteral("Delete selected file"));
    // The three right-hand buttons get their x in lay_out.
    about_button = make_flat_button(this, "AboutButton", QStringLiteral("?"), QRect(0, 2, 23, 22),
                                    colours::maroon, QStringLiteral("About"));
    minimise_button =
        make_flat_button(this, "SpeedButton3", QStringLiteral("_"), QRect(0, 2, 23, 22),
                         colours::maroon, QStringLiteral("Minimize window"));
    close_button = make_flat_button(this, "SpeedButton1", QStringLiteral("X"), QRect(0, 2, 23, 22),
                                    colours::maroon, QStringLiteral("Terminate program"));

    connect(back_button, &QToolButton::clicked, this, &tool_bar::back_clicked);
    connect(root_button, &QToolButton::clicked, this, &tool_bar::root_clicked);
    connect(split_button, &QToolButton::clicked, this, &tool_bar::split_clicked);
    connect(splice_button, &QToolButton::clicked, this, &tool_bar::splice_clicked);
    connect(multi_button, &QToolButton::clicked, this, &tool_bar::multi_clicked);
    connect(delete_button, &QToolButton::clicked, this, &tool_bar::delete_clicked);
    connect(about_button, &QToolButton::clicked, this, &tool_bar::about_clicked);
    connect(minimise_button, &QToolButton::clicked, this, &tool_bar::minimise_clicked);
    connect(close_button, &QToolButton::clicked, this, &tool_bar::close_clicked);
}

// Only x is computed; y stays as made. In a bar 400 wide the 23-pixel buttons land at 375, 349 and
// 325, which leaves two free pixels at the right end.
void tool_bar::lay_out()
{
    close_button->move(width() - 25, close_button->y());
    minimise_button->move(width() - 51, minimise_button->y());
    about_button->move(width() - 75, about_button->y());
}

void tool_bar::set_delete_enabled(bool enabled)
{
    delete_button->setEnabled(enabled);
}

// Going through click() gives the key the mouse's path: the button emits clicked, which goes out
// as delete_clicked. Qt ignores click() on a disabled button, so the enabled state also guards the
// key.
void tool_bar::press_delete()
{
    delete_button->click();
}

void tool_bar::set_split_enabled(bool enabled)
{
    split_button->setEnabled(enabled);
}

void tool_bar::set_splice_enabled(bool enabled)
{
    splice_button->setEnabled(enabled);
}

// Splice is also switched by set_splice_enabled, so the later of the two calls decides its state.
// Split and Delete are left out because they depend on the selection.
void tool_bar::set_openers_enabled(bool enabled)
{
    for (QToolButton* button : {splice_button, multi_button, about_button})
        button->setEnabled(enabled);
}
