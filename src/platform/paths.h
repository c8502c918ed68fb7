// Path text rules: joining, splitting and the upper-cased extension.
#pragma once

#include <string>
#include <string_view>

namespace zeziver {

// folder + "/" + name, without doubling the separator at the root.
std::string join_path(const std::string& folder, const std::string& name);
// Everything before the last "/" ("/" for a root entry, "." for a bare name).
std::string folder_of(const std::string& path);
// Everything after the last "/".
std::string name_of(const std::string& path);
// The text from the last "." of the last path element, dot included, with a-z upper-cased;
// empty when the element has no ".".
std::string upper_extension(const std::string& path);
// The extension rule of the ROM filter: ".NES" in any case.
bool has_nes_extension(std::string_view path);
// Names equal when A-Z and a-z are taken as one, as a saved file is found again in the list.
bool same_name_ignoring_case(std::string_view a, std::string_view b);

} // namespace zeziver
