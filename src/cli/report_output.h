// Many files' reports written as one output, as one JSON array or as plain text.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace zeziver::cli {

// An object on one line; text that is not UTF-8 is replaced, never refused.
std::string json_text(const nlohmann::ordered_json& object);

// Gathers the entries and prints them in large pieces: one write per file would cost as much
// as reading the file. In a JSON array the entries stand one to a line, separated by commas.
class report_output {
  public:
    explicit report_output(bool json_array);

    // Text before the first entry, such as a table's heading.
    void append(const std::string& text);
    // One file's entry; an empty one adds nothing.
    void add(const std::string& entry);
    std::size_t entries() const { return entries_; }
    // Prints what is gathered, so that a message on standard error follows it.
    void flush();
    // Closes the array and prints the rest.
    void finish();

  private:
    bool json_array_;
    std::string out_;
    std::size_t entries_ = 0;
};

} // namespace zeziver::cli
