// The mapper name table, checked at chosen entries.
#include "header/mapper_names.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zeziver {
namespace {

// Pins the table of mapper names in two ways: chosen entries are compared text for text, and the
// table as a whole is checked for its size, its number of "No Info" entries and the absence of
// empty ones. The index is the mapper number itself, so an entry added or dropped in the middle
// shifts those behind it and shows up in the chosen cases.
TEST(MapperNames, ChosenEntriesReadExactly)
{
    const struct {
        int mapper;
        const char* name;
    } cases[] = {
        {0, "NROM - (No Mapper)"},
        {1, "MMC1 - PRG/32K/16K, VROM/8K/4K, NT"},
        {4, "MMC3 - PRG/8K, VROM/2K/1K, VT, SRAM, IRQ"},
        {5, "MMC5 - BANKING, IRQ, SOUND, VIDEO, MULTIPLY, etc."},
        {14, "100-in-1 switch"},
        {23, "Konami VRC2B/VRC4E - PRG/8K, VROM/1K, NT, (IRQ)"},
        {27, "No Info"},
        {31, "No Info"},
        {43, "X-in-1"},
        {58, "X-in-1"},
        {61, "20-in-1"},
        {62, "X-in-1"},
        {69, "Sunsoft5 FME-7 - PRG/8K, VROM/1K, NT ctrl, SRAM, IRQ"},
        {72, "Jaleco Early '0 - PRG-LO, VROM/8K"},
        {87, "Jaleco/Konami 16K VROM - VROM/8K"},
        {93, "74161/32 - PRG/16K"},
        {94, "74161/32 - PRG/16K"},
        {98, "No Info"},
        {119, "MMC3 TQROM with VROM+VRAM Pattern Tables"},
        {133, "Sachen"},
        {160, "Same as '90"},
        {182, "Same as '114"},
        {188, "UNROM-reversed"},
        {221, "No Info"},
        {225, "X-in-1"},
        {226, "X-in-1"},
        {227, "X-in-1"},
        {231, "20-in-1"},
        {240, "C&E/Supertone - PRG/32K, VROM/8K"},
        {245, "No Info (seems to be some sort of MMC3 variant)"},
        {246, "C&E - PRG/8K, VROM/2K, SRAM"},
        {254, "No Info"},
        {255, "X-in-1 - (Same as '225)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper_names[static_cast<std::size_t>(c.mapper)], c.name) << c.mapper;
}

TEST(MapperNames, HasAllNumbersWithTheUnnamedOnesReadingNoInfo)
{
    // Index 255, the highest chosen entry, needs all 256 slots.
    EXPECT_EQ(mapper_names.size(), 256u);
    // Whole strings are compared, so entry 245, which starts with "No Info" but goes on, is not
    // counted. Naming one more mapper moves the count away from 132, and this number has to change
    // along with the table.
    EXPECT_EQ(std::count(mapper_names.begin(), mapper_names.end(), "No Info"), 132);
    EXPECT_TRUE(std::none_of(mapper_names.begin(), mapper_names.end(),
                             [](std::string_view name) { return name.empty(); }));
}

} // namespace
} // namespace zeziver
