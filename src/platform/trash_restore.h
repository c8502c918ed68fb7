// Putting a file back from the desktop trash to where it was deleted from.
#pragma once

#include <string>

namespace zeziver {

// Moves the file at trashed_file (in a trash's files/ folder, as move_to_trash left it) back
// to the path its info file records, removes the info file and returns that path. Nothing is
// ever replaced: a name taken meanwhile, a folder that is gone or an entry no longer in the
// trash is refused (a refusal naming the file), and the trash is left as it was.
std::string restore_from_trash(const std::string& trashed_file);

} // namespace zeziver
