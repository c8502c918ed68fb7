// The one error road of the window: a handler's exception ends the handler and is shown.
#pragma once

#include "app/dialogs.h"

#include <exception>
#include <utility>

// The exception's text as the message box shows it, with a full stop added when it has none.
QString error_message_text(const char* what);

// Runs a handler entered from Qt; an exception ends it where it was thrown and its message
// is shown. Returns whether the handler ran to its end.
template <typename Handler> bool run_guarded(dialogs& ui, Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const std::exception& error) {
        ui.show_error(error_message_text(error.what()));
        return false;
    }
}
