// Byte string and text conversions.
#include "app/widgets/byte_text.h"

#include <QFile>

QString latin1_text(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string latin1_bytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

QString visible_bytes_text(std::string_view bytes)
{
    // The symbols code page 437 draws for 01h-1Fh, which the window's font holds; the
    // control pictures block (U+2400) is missing from the common fonts.
    static constexpr char16_t symbols[32] = {
        u'\0',     u'\u263a', u'\u263b', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25d8', u'\t',     u'\n',     u'\u2642', u'\u2640', u'\r',     u'\u266b', u'\u263c',
        u'\u25ba', u'\u25c4', u'\u2195', u'\u203c', u'\u00b6', u'\u00a7', u'\u25ac', u'\u21a8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221f', u'\u2194', u'\u25b2', u'\u25bc'};
    QString text = latin1_text(bytes);
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code > 0 && code < 0x20)
            c = QChar(symbols[code]);
        else if (code == 0x7f)
            c = QChar(u'\u2302');
    }
    return text;
}

QString file_name_text(const std::string& name)
{
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string file_name_bytes(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
