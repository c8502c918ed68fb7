// Path text rules.
#include "platform/paths.h"

#include <algorithm>

namespace zeziver {

std::string join_path(const std::string& folder, const std::string& name)
{
    // An empty folder is not taken as the current one: joining "" and "a" gives "/a", a name at
    // the root.
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string folder_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // Without this case "/a" would give an empty folder, since the cut below drops the slash
    // itself.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const auto slash = path.rfind('/');
    // A path that ends in a slash has an empty name: "a/b/" gives "".
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string upper_extension(const std::string& path)
{
    // Cut to the name first, or "a.b/c" would yield ".b/c".
    const std::string name = name_of(path);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot);
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return extension;
}

bool has_nes_extension(std::string_view path)
{
    // Checked in place: a folder's listing asks it of every name.
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && same_name_ignoring_case(name.substr(dot), ".nes");
}

bool same_name_ignoring_case(std::string_view a, std::string_view b)
{
    // Bytes outside A-Z pass unchanged, so accented letters match only in the same case.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    // Texts of different lengths are unequal, so ".nes2" does not match ".nes".
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace zeziver
