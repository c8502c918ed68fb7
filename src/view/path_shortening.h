// Shortening a folder path to the width of a label.
#pragma once

#include <functional>
#include <string>

namespace zeziver {

// The path itself when it fits width; otherwise leading folder names give way to "..." one
// at a time ("/home/ana/NES" -> "/.../ana/NES" -> "/.../NES"), then the root goes
// (".../NES"), then only the last name is left ("NES"), which is never cut.
// text_width measures a text in the label's font.
std::string shorten_path(const std::string& path, int width,
                         const std::function<int(const std::string&)>& text_width);

} // namespace zeziver
