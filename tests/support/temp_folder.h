// A temporary folder that a test fills with files and that vanishes with the test.
#pragma once

#include <string>
#include <vector>

namespace zeziver::testing {

class temp_folder {
  public:
    temp_folder();
    ~temp_folder();
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }
    // Path of an entry inside the folder.
    std::string operator/(const std::string& name) const;
    // Writes bytes to the named file and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string make_folder(const std::string& name) const;

  private:
    std::string path_;
};

// The whole content of a file.
std::string read_all(const std::string& path);
// The names of every entry of a folder, hidden ones included, sorted.
std::vector<std::string> sorted_entries(const std::string& folder);
// Open descriptors of this process, to catch leaks.
int open_descriptor_count();

} // namespace zeziver::testing
