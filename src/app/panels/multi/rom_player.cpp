// The desktop's association files, read the way the freedesktop.org lists keep them.
#include "app/panels/multi/rom_player.h"

#include "app/widgets/byte_text.h"

#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

namespace {

// Whether one of the association files gives a program for one of the types.
bool lists_program(const QString& file_path, const QStringList& types)
{
    QFile file(file_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        // Lines in this section name programs taken away from a type, so a match here must not
        // count. Matches in the other sections do.
        if (section == QLatin1String("[Removed Associations]"))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops lines without a key: no "=" gives -1, a leading one gives 0.
        if (equals <= 0 || !types.contains(line.left(equals).trimmed()))
            continue;
        // A value such as "a.desktop;" leaves one program; ";" alone leaves none, and the search
        // goes on.
        if (!line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts).isEmpty())
            return true;
    }
    return false;
}

} // namespace

// Goes by the name's extension alone, so the file's contents are not read. The type's aliases are
// looked up together with its main name, since a list may use either; the first file with a match
// ends the search.
bool desktop_has_player(const std::string& path)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(file_name_text(path), QMimeDatabase::MatchExtension);
    QStringList types = type.aliases();
    types.prepend(type.name());
    QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation,
                                                  QStringLiteral("mimeapps.list"));
    for (const QString& name : {QStringLiteral("mimeapps.list"), QStringLiteral("mimeinfo.cache")})
        files += QStandardPaths::locateAll(QStandardPaths::ApplicationsLocation, name);
    for (const QString& file : files)
        if (lists_program(file, types))
            return true;
    return false;
}

bool play_with_desktop(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file_name_text(path)));
}
