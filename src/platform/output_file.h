// An output file that appears under its name only when it is complete.
#pragma once

#include "platform/checked_file.h"

#include "platform/io_error.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zeziver {

// Writes go to a temporary file beside the target (".NAME.zeziver-PID-N", or
// ".zeziver-PID-N" when the name is too long for that); commit() renames it into place,
// after flushing it to disk when it replaces an existing file. Until then an earlier file
// of the target's name stays as it was, and a writer that is destroyed without commit()
// removes its temporary file. A target that is a symbolic link is written through: the
// file it leads to is replaced and the link stays. Replacing never does what a plain write
// could not: an existing file the user may not write (read-only, someone else's) is refused
// with "File access denied" and left as it was, and a replaced file keeps its permission
// bits (and its owner and group where the system allows). Other hard links to a replaced
// file keep the earlier content. Temporary files that writers which are gone left in the
// folder are removed when a writer starts there, after the sets that such writers left
// unfinished there are put back (recover_output_sets).
class output_file {
  public:
    explicit output_file(const std::string& target_path);
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    ~output_file();

    void write_all(const void* data, std::size_t size);
    void commit();

    const std::string& target_path() const { return target_; }

  private:
    friend class output_set;

    // Refuses a target that a plain write could not replace, gives the temporary file the
    // replaced file's mode, flushes it to disk when it replaces a file (always with
    // flush_always) and closes it; nothing under the target's name changes yet. Returns
    // whether the target held a file.
    bool prepare(bool flush_always);
    // Whether the target holds a file now.
    bool replaces() const;
    [[noreturn]] void abandon(int error_number);

    std::string target_;
    checked_file folder_;     // the folder of the file the target leads to
    std::string folder_path_; // its absolute path
    std::string name_;        // that file's name in folder_
    std::string temporary_;
    std::optional<checked_file> file_;
};

// Files written together that replace their earlier files all or none: the chip images of a
// split, the two multigame images. Any failure (creating, writing, putting in place) throws
// an io_error naming the file (io_error::naming), and every earlier file of the set stays as it
// was. The commit is a transaction with a journal beside the files (set_journal.h): a crash, a
// kill or a power cut at any step leaves either every earlier file or every new one once the
// next writer into the folder has looked, and no file only under a hidden name.
class output_set {
  public:
    // Begins the next file of the set.
    output_file& add(const std::string& target_path);
    void write_all(output_file& file, const void* data, std::size_t size);
    // An earlier file that the set makes obsolete (a piece of an earlier split the new one
    // does not write): it goes to the trash once the new files are in place.
    void move_out(const std::string& path);
    // Every target is checked before any is replaced; should one still fail to go in place,
    // those before it are put back as they were (their earlier file, or none). A piece to
    // move out that no trash takes stays, and a refusal after the commit says so.
    void commit();

  private:
    std::vector<std::unique_ptr<output_file>> files_;
    std::vector<std::string> moved_out_;
};

// Whether name is one of the hidden files output writers make: a file being written, an
// earlier file kept while a set is committed, a set's journal.
bool is_output_temporary(const std::string& name);

} // namespace zeziver
