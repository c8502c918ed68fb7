// Deleting a file into the desktop trash, laid out as the freedesktop trash standard says.
#pragma once

#include "platform/volumes.h"

#include <string>
#include <vector>

namespace zeziver {

// The home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash; empty when neither
// variable gives an absolute folder.
std::string home_trash_folder();

enum class trash_outcome {
    trashed,    // the file is in a trash now
    not_a_file, // nothing was done: the path is a folder or nothing at all
    no_trash,   // no trash could take the file; it is where it was
};

struct trash_result {
    trash_outcome outcome = trash_outcome::not_a_file;
    // With no_trash: why, as the user is told (raw path bytes included).
    std::string problem;
    // With trashed: where the file is now, in the trash's files/ folder (restore_from_trash
    // puts it back from there).
    std::string trashed_file;
};

// Moves the file at path (never a folder) into the trash of the mount that holds it, so that
// it can be restored. The mount is found in mounts (the mount table), so a bind mount counts
// as a volume of its own. A file on the home trash's mount goes to the home trash, made with
// its parents when missing; any other file to $topdir/.Trash/$uid (a shared sticky .Trash) or
// $topdir/.Trash-$uid, made when missing, at the top of its own mount, each used only when it
// is a real folder of the user's own with mode 0700. The move never replaces a file in the
// trash: a name taken meanwhile makes it take the next. The file is never unlinked here:
// where no trash can take it, it stays and the result says why.
trash_result move_to_trash(const std::string& path, const std::string& home_trash,
                           const std::vector<mounted_volume>& mounts);

// Unlinks the file at path for good, once the user has agreed; a folder is refused with "File
// access denied". Throws io_error.
void delete_permanently(const std::string& path);

} // namespace zeziver
