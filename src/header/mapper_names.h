// The display names of mapper numbers; the index is the mapper number.
#pragma once

#include <array>
#include <string_view>

namespace zeziver {

inline constexpr int mapper_count = 256;

extern const std::array<std::string_view, mapper_count> mapper_names;

} // namespace zeziver
