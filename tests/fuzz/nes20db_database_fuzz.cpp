// Fuzz target: the NES 2.0 header database reader over the contents of a <game>, each entry
// compared with a header, merged with the one before it and made into a header.
#include "database_fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zeziver::fuzzing::fuzz_database("<nes20db><game>", data, size, "</game></nes20db>");
    return 0;
}
