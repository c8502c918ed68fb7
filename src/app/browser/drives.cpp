// The drive selector filled from the system's mounted volumes.
#include "app/browser/drives.h"

#include "platform/volumes.h"

#include <QComboBox>
#include <QFile>
#include <QStorageInfo>

#include <vector>

namespace {

// The volume's root and label leave Qt as file-name bytes here; the item data and the paths the
// selector is compared with are such bytes too.
std::string raw(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The system's mount table as QStorageInfo reads it.
std::vector<zeziver::mounted_volume> mount_table()
{
    std::vector<zeziver::mounted_volume> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes())
        mounts.push_back({raw(storage.rootPath()), storage.device().toStdString(),
                          storage.fileSystemType().toStdString(), raw(storage.name())});
    return mounts;
}

} // namespace

void fill_drive_selector(QComboBox* selector, const std::string& listed_folder)
{
    // The mount table is read anew on each call, so a volume that came or went since the last fill
    // shows up here. Clearing also drops the selection, which select_drive_of sets again.
    selector->clear();
    for (const zeziver::mounted_volume& volume :
         zeziver::offered_volumes(mount_table(), listed_folder)) {
        const auto type = zeziver::type_of_drive(volume, zeziver::disk_is_removable(volume.device));
        selector->addItem(QFile::decodeName(zeziver::drive_entry(volume, type).c_str()),
                          bytes(volume.root));
    }
}

void select_drive_of(QComboBox* selector, const std::string& path)
{
    // findData matches only an item whose data equals these bytes, so both sides are built by
    // bytes(). Without a match it gives -1, which leaves no entry selected.
    selector->setCurrentIndex(selector->findData(bytes(volume_root_of(path))));
}

std::string drive_root(const QComboBox* selector, int index)
{
    // An index without an item, such as -1, gives an invalid variant and so an empty string.
    return selector->itemData(index).toByteArray().toStdString();
}

std::string volume_root_of(const std::string& path)
{
    return zeziver::volume_root_of(path, mount_table());
}
