// The new clear header that Generate puts into the editor.
#pragma once

#include <string>

namespace zeziver {

// The 16 bytes Generate shows: the standard signature and twelve zero bytes.
std::string generated_header_bytes();

} // namespace zeziver
