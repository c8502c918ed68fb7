// Message text of the error road.
#include "app/error_guard.h"

#include "app/byte_text.h"
#include "platform/io_error.h"

QString error_message_text(const char* what)
{
    const std::string text = zeziver::shown_message(what);
    return latin1_text(text);
}
