// How the long-running tools tell their caller how far they are.
#pragma once

#include <cstdint>
#include <functional>

namespace zeziver {

// Called with the bytes written so far and the bytes the whole job writes: once with
// done = 0 before the first write, then after every written block.
using progress_callback = std::function<void(std::int64_t done, std::int64_t total)>;

} // namespace zeziver
