// Message text of the error road.
#include "app/error_guard.h"

#include "app/byte_text.h"

QString error_message_text(const char* what)
{
    QString text = latin1_text(what);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
