// Looking a board up in the table of video RAM uses.
#include "database/board_knowledge.h"

namespace zeziver {

std::optional<video_ram_use> video_ram_use_of(std::optional<int> mapper, std::string_view board)
{
    if (!mapper)
        return std::nullopt;
    std::optional<video_ram_use> of_mapper;
    for (const board_row& row : board_rows) {
        if (row.mapper != *mapper)
            continue;
        if (row.board.empty())
            of_mapper = row.use;
        else if (row.board == board)
            return row.use;
    }
    return of_mapper;
}

} // namespace zeziver
