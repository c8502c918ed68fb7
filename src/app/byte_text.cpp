// Byte string and text conversions.
#include "app/byte_text.h"

#include <QFile>

// Each byte becomes the one character with the same code, 0 to 255, so no byte value can fail to
// convert.
QString latin1_text(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string latin1_bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

// Decodes by Qt's file name rules, not as Latin-1.
QString file_name_text(const std::string& name)
{
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string file_name_bytes(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
