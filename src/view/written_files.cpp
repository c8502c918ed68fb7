// The word after a tool wrote files.
#include "view/written_files.h"

#include "view/path_shortening.h"

namespace zeziver {

// Lists the written names and lets shorten_path fit the folder into the width left over, which may
// be negative; the folder then comes down to its last name.
std::string written_files_text(const std::vector<std::string>& names, const std::string& folder,
                               int width, const std::function<int(const std::string&)>& text_width)
{
    std::string said = "Wrote ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            said += ", ";
        said += names[i];
    }
    said += " to ";
    return said + shorten_path(folder, width - text_width(said), text_width);
}

} // namespace zeziver
