// Merging the entries of one game field by field.
#include "database/entry_merge.h"

#include "database/field_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace zeziver {

namespace {

namespace text = field_text;

// The overloads let the templates below pick the wording by a field's type: an int is a plain
// number, a 64-bit integer a size in bytes. Changing a field's type in cartridge_entry therefore
// changes how its conflicts read.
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

// Folds the entries one by one into the first.
class merger {
  public:
    // Keeps a reference: merged must already hold the first entry and outlive the merger.
    explicit merger(merged_entry& merged) : merged_(merged) {}

    void fold(const cartridge_entry& other)
    {
        // Set before anything else, as all the helpers below read the other entry through this
        // pointer.
        other_ = &other;
        text(&cartridge_entry::sha1);
        text(&cartridge_entry::title);
        text(&cartridge_entry::board);
        // The list is taken whole or not at all, so chips of two entries are never mixed.
        if (merged_.entry.chips.empty())
            merged_.entry.chips = other.chips;
        open("mapper", &cartridge_entry::mapper);
        open("submapper", &cartridge_entry::submapper);
        stated("PRG ROM", &cartridge_entry::prg_bytes);
        stated("CHR ROM", &cartridge_entry::chr_bytes);
        stated("PRG RAM", &cartridge_entry::prg_ram_bytes);
        stated("PRG NVRAM", &cartridge_entry::prg_nvram_bytes);
        open("CHR RAM", &cartridge_entry::chr_ram_bytes);
        stated("CHR NVRAM", &cartridge_entry::chr_nvram_bytes);
        stated("battery", &cartridge_entry::battery);
        open("mirroring", &cartridge_entry::mirroring);
        open("region", &cartridge_entry::timing);
        open("console", &cartridge_entry::console);
        open("VS PPU", &cartridge_entry::vs_ppu_type);
        open("VS hardware", &cartridge_entry::vs_hardware_type);
        open("expansion device", &cartridge_entry::expansion_device);
    }

  private:
    // A field every entry states.
    template <typename T> void stated(const char* field, T cartridge_entry::*member)
    {
        // Zero and false are statements here, not gaps: 8192 against 0 is recorded as "8 KB"
        // against "none", and the merged entry keeps 8192.
        const T& used = merged_.entry.*member;
        if (used != other_->*member)
            conflict(field, value_text(used), value_text(other_->*member));
    }

    // A field an entry may leave open: taken from the other when open. Two entries of one
    // database that state it otherwise (the same dump listed for two regions) leave it open:
    // neither is more complete than the other.
    template <typename T> void open(const char* field, std::optional<T> cartridge_entry::*member)
    {
        std::optional<T>& used = merged_.entry.*member;
        const std::optional<T>& other = other_->*member;
        const bool contested = std::find(contested_.begin(), contested_.end(),
                                         std::string_view(field)) != contested_.end();
        if (!other)
            return;
        // The contested check keeps a later entry from filling a field that was emptied because
        // two others disagreed.
        if (!used && !contested) {
            used = other;
            return;
        }
        // Compared as words, because once a field is emptied its first value survives only in the
        // recorded conflict. After NTSC against PAL, a third entry with NTSC adds nothing, while
        // another with PAL adds a second conflict.
        const std::string used_text = used ? value_text(*used) : contested_value(field);
        if (used_text == value_text(*other))
            return;
        conflict(field, used_text, value_text(*other));
        // Emptied only after the conflict is recorded, since contested_value looks the first value
        // up there.
        if (used && other_->source == merged_.entry.source) {
            contested_.push_back(field);
            used.reset();
        }
    }

    // What the first entry said of a field left open since.
    std::string contested_value(const char* field) const
    {
        // The first match is enough: later conflicts of a contested field repeat the same used
        // text.
        for (const entry_conflict& conflict : merged_.conflicts) {
            if (conflict.field == field)
                return conflict.used;
        }
        return {};
    }

    // Differing texts are no conflict; the first one that is not empty stays.
    void text(std::string cartridge_entry::*member)
    {
        if ((merged_.entry.*member).empty())
            merged_.entry.*member = other_->*member;
    }

    void conflict(const char* field, std::string used, std::string other)
    {
        merged_.conflicts.push_back(
            {field, std::move(used), std::move(other), merged_.entry.source, other_->source});
    }

    merged_entry& merged_;
    const cartridge_entry* other_ = nullptr;
    // Views of the string literals passed in fold, which last as long as the program.
    std::vector<std::string_view> contested_;
};

} // namespace

merged_entry merge_entries(const std::vector<const cartridge_entry*>& entries)
{
    std::vector<const cartridge_entry*> ranked = entries;
    // Ranking follows the order of the enumerators in entry_source, so swapping them would swap
    // the priority. The sort is stable to keep the databases' order within one source.
    std::stable_sort(
        ranked.begin(), ranked.end(),
        [](const cartridge_entry* a, const cartridge_entry* b) { return a->source < b->source; });
    // The first entry is copied, so folding leaves the databases' own entries unchanged.
    merged_entry merged{*ranked.front(), {}};
    merger folding(merged);
    for (auto it = ranked.begin() + 1; it != ranked.end(); ++it)
        folding.fold(**it);
    return merged;
}

} // namespace zeziver
