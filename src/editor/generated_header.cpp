// Generate's header.
#include "editor/generated_header.h"

#include "editor/header_record.h"

namespace zeziver {

std::string generated_header_bytes()
{
    std::string bytes(ines_signature);
    bytes.resize(header_size, '\0');
    return bytes;
}

NES_class generated_header()
{
    NES_class info;
    info.signature = std::string(ines_signature);
    info.mirroring = "Horizontal";
    info.ntsc = true;
    info.raw_header = generated_header_bytes().substr(0, header_size - 1);
    return info;
}

} // namespace zeziver
