// Generate's header.
#include "editor/generated_header.h"

#include "editor/header_record.h"
#include "header/ines_header.h"

namespace zeziver {

// Pads the signature with zero bytes to a full header and decodes those same bytes, so the fields
// and the bytes agree.
std::string generated_header_bytes()
{
    std::string bytes(ines_signature);
    bytes.resize(header_size, '\0');
    return bytes;
}

NES_class generated_header()
{
    NES_class info = decode_ines_header(generated_header_bytes());
    info.raw_header.resize(header_size - 1);
    return info;
}

} // namespace zeziver
