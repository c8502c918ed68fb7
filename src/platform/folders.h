// The file system as the browser sees it: listings, folders entered, deletion.
#pragma once

#include "platform/name_list.h"

#include <string>
#include <vector>

namespace zeziver {

// Names of one folder as the browser lists them: ".." first (except at "/"), then the
// folders (hidden ones left out, "." never), then the files (hidden ones kept), each group in
// name order. With only_nes, files without the ".NES" extension are left out.
// The order names are listed in, the same on every machine: by name with ASCII letters
// compared case-insensitively, names equal that way by their bytes.
bool name_order_less(const std::string& first, const std::string& second);

std::vector<std::string> list_folder(const std::string& folder, bool only_nes);

// The same listing kept in its two groups, for callers that walk folders and files apart.
struct folder_listing {
    bool has_parent = false; // ".." is listed
    name_list folders;
    name_list files; // each marked regular where the folder entry says so
};
folder_listing list_folder_groups(const std::string& folder, bool only_nes);

// The process's working folder, which relative paths given to the program start from.
std::string current_folder();
// A path as it stands, or a relative one joined to folder.
std::string absolute_path(const std::string& path, const std::string& folder);
// The same with the process's working folder, asked only for a relative path.
std::string absolute_path(const std::string& path);
// A folder as the system names it (links, "." and ".." resolved), one that can be entered;
// throws io_error where it cannot be, as changing into it would.
std::string entered_folder(const std::string& folder);
// The folder that holds the running program.
std::string program_folder();

// True for an existing entry that is not a folder.
bool is_file(const std::string& path);
bool is_folder(const std::string& path);

// Removes a file with unlink; a folder is never removed. Returns whether it went.
bool delete_file(const std::string& path);

} // namespace zeziver
