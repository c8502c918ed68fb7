// Fuzz target: the mount table parser over any text, and the volume lookups made from its rows.
#include "platform/volumes.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zeziver;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<mounted_volume> mounts = parse_mount_info(text);
    for (const mounted_volume& volume : mounts) {
        is_user_volume(volume);
        const drive_type type = type_of_drive(volume, false);
        const std::string entry = drive_entry(volume, type);
        if (entry.compare(0, volume.root.size(), volume.root) != 0 || entry.back() != ']')
            std::abort();
    }
    return 0;
}
