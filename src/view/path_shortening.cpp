// Path shortening by whole folder names.
#include "view/path_shortening.h"

#include <vector>

namespace zeziver {

namespace {

// Shortens a slash-separated path by dropping whole leading names until the caller's measure says
// that it fits. shorten_path takes the names from split_names, builds ever shorter tails with
// joined_from and returns the first that fits. The last name alone is returned unmeasured, so the
// result can still be wider than asked.
std::vector<std::string> split_names(const std::string& path)
{
    std::vector<std::string> names;
    std::string name;
    for (char c : path) {
        if (c == '/') {
            // Leading, doubled and trailing slashes leave no empty names: "/a//b/" gives a and b.
            if (!name.empty())
                names.push_back(std::move(name));
            // A moved-from string has an unspecified value, so it is emptied explicitly.
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

std::string joined_from(const std::vector<std::string>& names, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < names.size(); ++i)
        text += (i == first ? "" : "/") + names[i];
    return text;
}

} // namespace

std::string shorten_path(const std::string& path, int width,
                         const std::function<int(const std::string&)>& text_width)
{
    const std::vector<std::string> names = split_names(path);
    if (names.empty() || text_width(path) <= width)
        return path;
    const std::string root = path.front() == '/' ? "/" : "";
    for (std::size_t first = 1; first < names.size(); ++first) {
        const std::string shortened = root + ".../" + joined_from(names, first);
        if (text_width(shortened) <= width)
            return shortened;
    }
    if (names.size() > 1) {
        const std::string without_root = ".../" + names.back();
        if (text_width(without_root) <= width)
            return without_root;
    }
    return names.back();
}

} // namespace zeziver
