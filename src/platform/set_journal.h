// The journal of an output set's commit: which name gets which new file and where each earlier
// file is kept meanwhile, written beside the files before the first rename, so that a commit
// that a crash, a kill or a power cut stopped is put back (or finished) by the next writer.
#pragma once

#include "platform/hidden_names.h"

#include <set>
#include <string>
#include <vector>

namespace zeziver {

// One name a set changes, in a folder of the set.
// - A new file (temporary not empty): name gets the file written as temporary; the earlier
//   file of that name, when there was one, is kept as previous until the set is complete.
// - A piece moved out (temporary empty): an earlier file that the set makes obsolete; it goes
//   to the trash once every new file is in place.
struct set_entry {
    std::string folder; // empty: the journal's own folder; otherwise an absolute path
    std::string name;
    std::string temporary;
    std::string previous; // empty when name held no file
};

// An entry with its open folder (a descriptor the caller keeps open), that folder's path and
// the path the user named it by, for messages.
struct placed_entry {
    set_entry entry;
    int folder = -1;
    std::string folder_path;
    std::string shown_path;
};

// The steps of a commit. A test can fail any of them or stop the process there
// (set_commit_step_check); nothing else uses that.
enum class commit_step {
    write_journal,
    link_previous, // keep the earlier file as a second name of it
    move_previous, // where the folder takes no second name: move the earlier file aside
    put_in_place,
    remove_previous,
    move_out,
    remove_journal,
    put_back, // a name put back as it was, after a failure or by the next writer
};
using commit_step_check = int (*)(commit_step step);
// Tests only: check runs before every step; an error number it returns is that step's
// failure, and the step is not made. nullptr makes every step.
void set_commit_step_check(commit_step_check check);

// Commits the set: the journal into journal_folder (open), then every
// earlier file kept and every new file put in place with the held interrupts, then the earlier
// copies removed and the pieces moved out, then the journal removed. On a failure the names
// already changed are put back and the failure is thrown naming its file; when putting back
// fails too, the journal stays (the next writer into the folder tries again) and the failure
// says which file is where.
void commit_set(int journal_folder, std::vector<placed_entry> entries);

// Finishes or puts back each set whose journal lies in the folder (open as folder, at
// folder_path) and whose writer is gone: back to the earlier files, or forward when every new
// file is in place already; only then is what the journal names removed. Returns the names
// that the journals which stay (a writer still at work, a put-back that failed again) hold:
// no one may remove those.
// hidden: the folder's hidden names as hidden_entries_in read them just before.
std::set<std::string> recover_output_sets(int folder, const std::string& folder_path,
                                          const std::vector<hidden_entry>& hidden);
// The same for a folder given by its path; a folder that cannot be opened is left alone.
void recover_output_sets(const std::string& folder_path);

} // namespace zeziver
