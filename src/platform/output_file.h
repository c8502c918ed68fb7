// An output file that appears under its name only when it is complete.
#pragma once

#include "platform/checked_file.h"

#include <cstddef>
#include <optional>
#include <string>

namespace zeziver {

// Writes go to a temporary file beside the target; commit() renames it into place, after
// flushing it to disk when it replaces an existing file.
// Until then an earlier file of the target's name stays as it was, and a writer
// that is destroyed without commit() removes its temporary file.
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
    std::string target_;
    std::string temporary_;
    std::optional<checked_file> file_;
};

} // namespace zeziver
