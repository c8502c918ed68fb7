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

// A path for a terminal: its bytes as they are, except control characters (C0, DEL, and C1:
// bytes 80h-9Fh in a name that is not UTF-8, characters U+0080-U+009F in one that is),
// written as \xNN per byte, and the backslash, written as \\, so that no name reads as another.
std::string path_for_terminal(std::string_view path);

// Whether bytes are well-formed UTF-8.
bool is_utf8(std::string_view bytes);
// The bytes as UTF-8 text, each byte that is not part of a well-formed character replaced by
// U+FFFD.
std::string readable_utf8(std::string_view bytes);

// Writes to standard output, clearing a progress line from the terminal first; a failing
// write (a closed pipe, a full disk) ends the program with status 1 rather than reporting
// success.
void print(std::string_view text);
void flush_output();

} // namespace zeziver::cli
