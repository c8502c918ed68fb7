// File deletion through the trash.
#include "app/file_deletion.h"

#include "platform/trash.h"

bool remove_file(const std::string& path)
{
    return zeziver::move_to_trash(path, zeziver::home_trash_folder());
}
