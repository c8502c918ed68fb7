// File deletion through the trash, or for good once the user agrees.
#include "app/browser/file_deletion.h"

#include "app/dialogs/dialogs.h"
#include "app/widgets/byte_text.h"
#include "platform/trash.h"
#include "platform/volumes.h"

file_removal remove_file(const std::string& path, dialogs& ui)
{
    const zeziver::trash_result result =
        zeziver::move_to_trash(path, zeziver::home_trash_folder(), zeziver::read_mount_info());
    switch (result.outcome) {
    case zeziver::trash_outcome::trashed:
        // The new place goes back to the caller, which needs it to undo the deletion.
        return {file_removal::outcome::trashed, result.trashed_file};
    case zeziver::trash_outcome::not_a_file:
        // A default file_removal says kept, with no trashed file.
        return {};
    case zeziver::trash_outcome::no_trash:
        break;
    }
    // Only no_trash gets this far; result.problem is the reason shown above the question.
    if (!ui.ask(file_name_text(result.problem) + QStringLiteral("\n\nDelete permanently?")))
        return {};
    // An exception from here passes to the caller, so deleted_for_good is reported only after the
    // call returned.
    zeziver::delete_permanently(path);
    return {file_removal::outcome::deleted_for_good, {}};
}
