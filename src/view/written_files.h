// The status bar's word after a tool wrote files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zeziver {

// "Wrote NAME, NAME to FOLDER", the folder shortened as the path label shortens it so that
// the text fits width where it can. text_width measures a text in the label's font.
std::string written_files_text(const std::vector<std::string>& names, const std::string& folder,
                               int width, const std::function<int(const std::string&)>& text_width);

} // namespace zeziver
