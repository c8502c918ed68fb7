// Message text of the error road.
#include "app/error_guard.h"

#include "platform/io_error.h"

QString error_message_text(const char* what)
{
    const std::string text = zeziver::shown_message(what);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
