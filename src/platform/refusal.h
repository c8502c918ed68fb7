// The one kind of exception that tells the user why something was not done.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace zeziver {

// A refusal or failure the user is shown. A message about a file keeps the file's path as its
// raw bytes apart from the words around its name, so that the window can show the name as its
// file list does (names are native bytes, the words are Latin-1 like every typed text); what()
// is the whole message as bytes: the words before, the name, the words after.
class refusal : public std::runtime_error {
  public:
    // How the message names its file.
    enum class named_by { name, path };

    // A message that names no file.
    explicit refusal(const std::string& words);
    // A message about the file at path: "WORDS_BEFORE" + its name (or whole path) + "WORDS_AFTER".
    refusal(std::string words_before, std::string path, std::string words_after,
            named_by shown = named_by::name);

    // Empty when the message names no file.
    const std::string& path() const { return path_; }
    // The whole message when it names no file.
    const std::string& words_before() const { return words_before_; }
    // The file as the message names it: its name, or its whole path.
    std::string file_text() const;
    const std::string& words_after() const { return words_after_; }

  private:
    std::string words_before_;
    std::string path_;
    std::string words_after_;
    named_by shown_ = named_by::name;
};

// An error's text as the user is shown it: with a full stop added when it has none.
std::string shown_message(const std::string& what);

// Any exception's message in the pieces shown apart, with the full stop the user is shown:
// the words before the file, the file as named (empty for a message that names none) and the
// words after. An exception that is no refusal is all words.
struct shown_refusal {
    std::string words_before;
    std::string file_text;
    std::string words_after;
};
shown_refusal shown_pieces(const std::exception& error);

} // namespace zeziver
