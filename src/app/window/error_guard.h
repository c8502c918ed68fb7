// The one error road of the window: a handler's exception ends the handler and is shown.
#pragma once

#include "app/dialogs/dialogs.h"

#include <QObject>

#include <exception>
#include <utility>

// The exception's text as the message box shows it, with a full stop added when it has none;
// a refusal's file name is shown as file names are.
QString error_message_text(const std::exception& error);

// Runs a handler entered from Qt; an exception ends it where it was thrown and its message
// is shown. Returns whether the handler ran to its end.
template <typename Handler> bool run_guarded(dialogs& ui, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        ui.show_error(error_message_text(error));
        return false;
    }
}

// The guard the window owns and hands to every panel, with the dialogs it shows errors in.
class error_guard {
  public:
    explicit error_guard(dialogs& ui) : ui_(ui) {}

    dialogs& ui() const { return ui_; }

    template <typename Handler> bool run(Handler&& handler) const
    {
        return run_guarded(ui_, std::forward<Handler>(handler));
    }

    // Connects a signal to a receiver's handler without arguments, run guarded.
    template <typename Sender, typename Signal, typename Receiver>
    void connect(Sender* sender, Signal signal, Receiver* receiver,
                 void (Receiver::*handler)()) const
    {
        QObject::connect(sender, signal, receiver,
                         [this, receiver, handler] { run([&] { (receiver->*handler)(); }); });
    }

  private:
    dialogs& ui_;
};
