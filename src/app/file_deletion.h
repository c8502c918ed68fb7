// Deleting a file from the browser.
#pragma once

#include <string>

// Moves a file to the desktop trash, so that a wrong click can be undone, or unlinks it
// where there is no trash; a folder is never removed. Returns whether the file went.
bool remove_file(const std::string& path);
