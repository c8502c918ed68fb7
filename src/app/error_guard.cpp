// Message text of the error road.
#include "app/error_guard.h"

QString error_message_text(const char* what)
{
    QString text = QString::fromLatin1(what);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}
