// Bytes from ROM headers and file names made fit for a terminal or a JSON reader.
#pragma once

#include <string>
#include <string_view>

namespace zeziver::cli {

// Byte n as character n (Latin-1) in UTF-8, as the window shows header bytes.
std::string latin1_to_utf8(std::string_view bytes);

// Header bytes for a terminal: Latin-1 as above, with control characters written as \xNN so
// that a header cannot send escape sequences to the terminal.
std::string header_text_for_terminal(std::string_view bytes);

// A path for a terminal: its bytes as they are, control characters written as \xNN.
std::string path_for_terminal(std::string_view path);

// Writes to standard output; a failing write (a closed pipe, a full disk) ends the program
// with status 1 rather than reporting success.
void print(std::string_view text);
void flush_output();

} // namespace zeziver::cli
