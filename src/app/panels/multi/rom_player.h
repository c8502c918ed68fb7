// Opening a playable ROM with the desktop's program for its file type.
#pragma once

#include <string>

// Whether the desktop names a program for files of this file's type: a default or an added
// association in a mimeapps.list, or a program in the applications' mimeinfo.cache. Qt can
// open a file but cannot tell beforehand whether anything will take it.
bool desktop_has_player(const std::string& path);

// Hands the file to that program (QDesktopServices); false when nothing took it.
bool play_with_desktop(const std::string& path);
