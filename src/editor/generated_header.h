// The new clear header that Generate puts into the editor.
#pragma once

#include "header/nes_class.h"

#include <string>

namespace zeziver {

// The 16 bytes Generate shows: the standard signature and twelve zero bytes.
std::string generated_header_bytes();

// The decoded form that becomes the editor's reference. Its raw_header holds only 15 bytes,
// so no built header equals it: a generated header counts as modified until it is saved.
NES_class generated_header();

} // namespace zeziver
