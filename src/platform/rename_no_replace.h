// Moving a file to a name that must still be free: the move never replaces what is there.
#pragma once

namespace zeziver {

// Renames from_name in the folder from_folder (a descriptor, or AT_FDCWD) to to_name in
// to_folder, failing with EEXIST when to_name exists, however late it appeared. Uses
// renameat2 with RENAME_NOREPLACE, and where the file system does not offer that, a hard
// link under the new name and the removal of the old one. Returns 0 or the error number;
// on failure the file is where it was.
int rename_no_replace(int from_folder, const char* from_name, int to_folder, const char* to_name);

// The link and unlink half alone: the file is linked under to_name (EEXIST when taken), then
// its old name is removed. A file system without hard links refuses (EPERM, EOPNOTSUPP).
int link_then_unlink(int from_folder, const char* from_name, int to_folder, const char* to_name);

} // namespace zeziver
