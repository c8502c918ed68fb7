// Deleting a file from the browser.
#pragma once

#include <string>

class dialogs;

// What became of a file the user deleted.
struct file_removal {
    enum class outcome { kept, trashed, deleted_for_good };
    outcome result = outcome::kept;
    // Where a trashed file is now, so that it can be put back.
    std::string trashed_file;
};

// Moves a file to the trash of its volume, so that a wrong click can be undone. Where no trash
// can take it, the user is told why and asked before it is deleted for good; No keeps it. A
// folder is never removed. A failed deletion throws io_error.
file_removal remove_file(const std::string& path, dialogs& ui);
