// The drive selector's entries: the mounted volumes a user would pick.
#pragma once

#include <string>

class QComboBox;

// Fills the selector with one entry per volume, "mount point [label or type]", each item
// keeping its mount point's raw bytes; the volume of the listed folder is always among them.
void fill_drive_selector(QComboBox* selector, const std::string& listed_folder);
// Selects the entry of the volume that holds path; nothing when no entry matches.
void select_drive_of(QComboBox* selector, const std::string& path);
// Mount point of the selector's entry.
std::string drive_root(const QComboBox* selector, int index);
// Mount point of the volume that holds path.
std::string volume_root_of(const std::string& path);
