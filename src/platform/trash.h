// Deleting a file into the desktop trash, laid out as the freedesktop trash standard says.
#pragma once

#include <string>

namespace zeziver {

// The home trash: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash; empty when neither
// variable gives an absolute folder.
std::string home_trash_folder();

// Moves the file at path (never a folder) into a trash so that it can be restored: the home
// trash (created when missing) when the file is on its volume, else the trash of the file's
// own volume ($topdir/.Trash/$uid, or $topdir/.Trash-$uid). Where no trash can be had the
// file is unlinked. Nothing is ever created in the file's own folder. Returns whether the
// file went.
bool move_to_trash(const std::string& path, const std::string& home_trash);

} // namespace zeziver
