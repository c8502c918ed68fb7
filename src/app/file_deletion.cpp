// File deletion through the trash.
#include "app/file_deletion.h"

#include "platform/folders.h"

#include <QFile>

bool remove_file(const std::string& path)
{
    if (!zeziver::is_file(path))
        return false;
    // The trash is reached by name text; a name whose bytes do not survive the text round
    // trip could name another file there, so such a file is unlinked by its own bytes.
    const QString name = QFile::decodeName(path.c_str());
    if (QFile::encodeName(name).toStdString() == path && QFile::moveToTrash(name))
        return true;
    return zeziver::delete_file(path);
}
