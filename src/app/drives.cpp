// The drive selector filled from the system's mounted volumes.
#include "app/drives.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/volumes.h"

#include <QComboBox>
#include <QFile>
#include <QStorageInfo>

namespace {

std::string raw(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

// Gives item data and search keys the same type, so that findData in select_drive_of compares
// mount points byte for byte.
QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void fill_drive_selector(QComboBox* selector)
{
    selector->clear();
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const zeziver::mounted_volume volume{
            raw(storage.rootPath()), storage.device().toStdString(),
            storage.fileSystemType().toStdString(), raw(storage.name())};
        // Bind mounts of single files (as containers make them) are no volumes to browse.
        if (!zeziver::is_user_volume(volume) || !zeziver::is_folder(volume.root))
            continue;
        const auto type = zeziver::type_of_drive(volume, zeziver::disk_is_removable(volume.device));
        selector->addItem(QFile::decodeName(zeziver::drive_entry(volume, type).c_str()),
                          bytes(volume.root));
    }
}

void select_drive_of(QComboBox* selector, const std::string& path)
{
    // findData returns -1 when no entry has this root, and setCurrentIndex(-1) then leaves the
    // selector with nothing selected.
    selector->setCurrentIndex(selector->findData(bytes(volume_root_of(path))));
}

std::string drive_root(const QComboBox* selector, int index)
{
    // An index without an entry, such as -1, has no data and yields an empty string.
    return selector->itemData(index).toByteArray().toStdString();
}

std::string volume_root_of(const std::string& path)
{
    // The volume is looked up by name text: start from the nearest folder whose bytes
    // survive the text round trip (mount points are ordinary names).
    std::string folder = path;
    while (folder != "/" && folder != "." && raw(QFile::decodeName(folder.c_str())) != folder)
        folder = zeziver::folder_of(folder);
    const QStorageInfo storage(QFile::decodeName(folder.c_str()));
    return storage.isValid() ? raw(storage.rootPath()) : std::string("/");
}
