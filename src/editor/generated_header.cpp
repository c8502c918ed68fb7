// Generate's header.
#include "editor/generated_header.h"

#include "editor/header_record.h"

namespace zeziver {

std::string generated_header_bytes()
{
    std::string bytes(ines_signature);
    // resize keeps the signature and fills the rest of the header with zeros.
    bytes.resize(header_size, '\0');
    return bytes;
}

} // namespace zeziver
