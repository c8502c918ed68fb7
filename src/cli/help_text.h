// Help text fitted to the terminal it is read on.
#pragma once

#include <string>

namespace zeziver::cli {

// The width help is wrapped to: the terminal's on standard output, 80 columns elsewhere.
int help_width();

// Breaks each line longer than width at blanks; a continued line starts under the text it
// continues (an option's description under its description column).
std::string wrapped_help(const std::string& text, int width);

} // namespace zeziver::cli
