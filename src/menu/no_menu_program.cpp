// The menu of a build made without cc65: none, so the playable multicart is left out.
#include "tools/menu_program.h"

namespace zeziver {

std::span<const unsigned char> menu_program()
{
    return {};
}

} // namespace zeziver
