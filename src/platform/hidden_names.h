// The hidden names output writers give their files in the folder they write into.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zeziver {

enum class hidden_kind {
    temporary, // a new file being written: ".NAME.zeziver-PID-N"
    previous,  // an earlier file kept while a set is committed: ".NAME.zeziver-old-PID-N"
    journal,   // the plan of a set being committed: ".zeziver-set-PID-N"
};

// A name of that kind, unique in this process, for a file named name (the journal's name
// does not name a file). A name near the length limit gets the short form ".zeziver-..."
// instead, so that a hidden name fits wherever the file's name fits.
std::string hidden_name(hidden_kind kind, const std::string& name);

struct hidden_owner {
    hidden_kind kind = hidden_kind::temporary;
    long pid = 0;
};
// The kind and writer's process id of a hidden name, nothing for any other name.
std::optional<hidden_owner> hidden_name_owner(const std::string& name);

struct hidden_entry {
    std::string name;
    hidden_owner owner;
};
// Every hidden name of ours in the open folder, read in one pass; none where it cannot be
// read.
std::vector<hidden_entry> hidden_entries_in(int folder);

// Whether no process of that id runs any more.
bool process_is_gone(long pid);

} // namespace zeziver
