// An output file that appears under its name only when it is complete.
#pragma once

#include "platform/checked_file.h"

#include "platform/io_error.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
// folder are removed when a writer starts there.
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
    // replaced file's mode and closes it; nothing under the target's name changes yet.
    void prepare();
    // Renames the prepared temporary file over the target; with keep_previous, an earlier
    // file stays reachable under a hidden name until put_back() or forget_previous().
    void put_in_place(bool keep_previous);
    void put_back();
    void forget_previous();
    [[noreturn]] void abandon(int error_number);

    std::string target_;
    checked_file folder_; // the folder of the file the target leads to
    std::string name_;    // that file's name in folder_
    std::string temporary_;
    std::string previous_; // hidden name of the replaced file while a set is committed
    std::optional<checked_file> file_;
};

// Files written together that replace their earlier files all or none: the chip images of a
// split, the two multigame images. Any failure (creating, writing, putting in place) throws
// an io_error naming the file (io_error::naming), and every earlier file of the set stays as it
// was.
class output_set {
  public:
    // Begins the next file of the set.
    output_file& add(const std::string& target_path);
    void write_all(output_file& file, const void* data, std::size_t size);
    // Every target is checked before any is replaced; should one still fail to go in place,
    // those before it are put back as they were (their earlier file, or none).
    void commit();

  private:
    std::vector<std::unique_ptr<output_file>> files_;
};

// Whether name is one of the hidden temporary files output writers make.
bool is_output_temporary(std::string_view name);

} // namespace zeziver
