// Merging the entries of one game field by field.
#include "database/entry_merge.h"

#include "database/field_text.h"

#include <algorithm>
#include <optional>

namespace zeziver {

namespace {

namespace text = field_text;

std::string value_text(int value)
{
    return text::number(value);
}
std::string value_text(std::int64_t bytes)
{
    return text::size(bytes);
}
std::string value_text(bool value)
{
    return text::yes_no(value);
}
std::string value_text(board_mirroring value)
{
    return text::mirroring(value);
}
std::string value_text(cpu_ppu_timing value)
{
    return text::region(value);
}
std::string value_text(console_type value)
{
    return text::console(value);
}

// Folds one more entry into the merged one.
class merger {
  public:
    merger(merged_entry& merged, const cartridge_entry& other) : merged_(merged), other_(other) {}

    // A field every entry states.
    template <typename T> void stated(const char* field, T cartridge_entry::*member)
    {
        const T& used = merged_.entry.*member;
        if (used != other_.*member)
            conflict(field, value_text(used), value_text(other_.*member));
    }

    // A field an entry may leave open: taken from the other when open.
    template <typename T> void open(const char* field, std::optional<T> cartridge_entry::*member)
    {
        std::optional<T>& used = merged_.entry.*member;
        const std::optional<T>& other = other_.*member;
        if (!used)
            used = other;
        else if (other && *other != *used)
            conflict(field, value_text(*used), value_text(*other));
    }

    void text(std::string cartridge_entry::*member)
    {
        if ((merged_.entry.*member).empty())
            merged_.entry.*member = other_.*member;
    }

  private:
    void conflict(const char* field, std::string used, std::string other)
    {
        merged_.conflicts.push_back(
            {field, std::move(used), std::move(other), merged_.entry.source, other_.source});
    }

    merged_entry& merged_;
    const cartridge_entry& other_;
};

void merge_into(merged_entry& merged, const cartridge_entry& other)
{
    merger m(merged, other);
    m.text(&cartridge_entry::sha1);
    m.text(&cartridge_entry::title);
    m.text(&cartridge_entry::board);
    if (merged.entry.chips.empty())
        merged.entry.chips = other.chips;
    m.open("mapper", &cartridge_entry::mapper);
    m.open("submapper", &cartridge_entry::submapper);
    m.stated("PRG ROM", &cartridge_entry::prg_bytes);
    m.stated("CHR ROM", &cartridge_entry::chr_bytes);
    m.stated("PRG RAM", &cartridge_entry::prg_ram_bytes);
    m.stated("PRG NVRAM", &cartridge_entry::prg_nvram_bytes);
    m.open("CHR RAM", &cartridge_entry::chr_ram_bytes);
    m.stated("CHR NVRAM", &cartridge_entry::chr_nvram_bytes);
    m.stated("battery", &cartridge_entry::battery);
    m.open("mirroring", &cartridge_entry::mirroring);
    m.open("region", &cartridge_entry::timing);
    m.open("console", &cartridge_entry::console);
    m.open("VS PPU", &cartridge_entry::vs_ppu_type);
    m.open("VS hardware", &cartridge_entry::vs_hardware_type);
    m.open("expansion device", &cartridge_entry::expansion_device);
}

} // namespace

merged_entry merge_entries(const std::vector<const cartridge_entry*>& entries)
{
    std::vector<const cartridge_entry*> ranked = entries;
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const cartridge_entry* a, const cartridge_entry* b) { return a->source < b->source; });
    merged_entry merged{*ranked.front(), {}};
    for (auto it = ranked.begin() + 1; it != ranked.end(); ++it)
        merge_into(merged, **it);
    return merged;
}

} // namespace zeziver
