// Deleting a file from the browser.
#pragma once

#include <string>

class dialogs;

// Moves a file to the trash of its volume, so that a wrong click can be undone. Where no trash
// can take it, the user is told why and asked before it is deleted for good; No keeps it. A
// folder is never removed. Returns whether the file went; a failed deletion throws io_error.
bool remove_file(const std::string& path, dialogs& ui);
