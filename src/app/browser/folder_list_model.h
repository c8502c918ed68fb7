// The entries of the file list: raw names of one folder, shown through the file-name codec.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

class folder_list_model : public QAbstractListModel {
    Q_OBJECT

  public:
    // The entry's name as its raw bytes (QByteArray).
    static constexpr int raw_name_role = Qt::UserRole + 1;
    // Whether the entry's path is a folder now (bool); asked only for rows being drawn.
    static constexpr int is_folder_role = Qt::UserRole + 2;

    // folder names where the entries are: the window's listed folder, which the browser sets
    // before it hands over the names listed from it.
    folder_list_model(const std::string& folder, QObject* parent);

    // Replaces every entry in one step, so that a huge folder costs one reset of the view.
    void set_entries(std::vector<std::string> names);
    int size() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& entries() const { return names_; }
    const std::string& entry(int row) const { return names_[static_cast<std::size_t>(row)]; }
    // Path of an entry: the folder it was listed from joined with its name.
    std::string path_of(int row) const;
    // Row of the entry with exactly this name, or -1.
    int find(const std::string& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const std::string& folder_;
    std::vector<std::string> names_;
};
