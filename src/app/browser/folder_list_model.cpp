// The file list's entries.
#include "app/browser/folder_list_model.h"

#include "app/widgets/byte_text.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <algorithm>

// The folder is kept by reference: it must outlive the model, and path_of joins with whatever it
// holds at the time of the call.
folder_list_model::folder_list_model(const std::string& folder, QObject* parent)
    : QAbstractListModel(parent), folder_(folder)
{
}

void folder_list_model::set_entries(std::vector<std::string> names)
{
    // The reset makes the view drop its current index and selection, so a row has to be selected
    // again afterwards.
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

std::string folder_list_model::path_of(int row) const
{
    return zeziver::join_path(folder_, entry(row));
}

int folder_list_model::find(const std::string& name) const
{
    // Names are compared byte for byte, so a different case is a different name.
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : static_cast<int>(found - names_.begin());
}

int folder_list_model::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : size();
}

QVariant folder_list_model::data(const QModelIndex& index, int role) const
{
    // entry() does not check its row, so an index past the end is stopped here.
    if (!index.isValid() || index.row() >= size())
        return {};
    const std::string& name = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Bytes that are not UTF-8 show as replacement characters; the raw name stays intact.
        return file_name_text(name);
    case raw_name_role:
        return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
    case is_folder_role:
        // Nothing is cached: each request asks the file system.
        return zeziver::is_folder(path_of(index.row()));
    default:
        return {};
    }
}
