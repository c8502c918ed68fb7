// Names packed end to end, sorted by folded copies made once.
#include "platform/name_list.h"

#include <algorithm>
#include <cstring>
#include <endian.h>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>

namespace zeziver {

namespace {

constexpr std::size_t longest_name = 255;
constexpr std::size_t parallel_sort_least = 16384;
constexpr std::size_t sort_parts = 4;

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_capital(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Room after the last name, so that eight bytes can be loaded from any name's start.
constexpr std::size_t word_size = 8;

// Up to eight bytes from at as one big-endian number, those past the name cleared: numbers
// compare as the bytes do, each taken as unsigned.
std::uint64_t word_at(const char* at, std::size_t left)
{
    std::uint64_t word = 0;
    std::memcpy(&word, at, word_size);
    word = be64toh(word);
    return left >= word_size ? word : word & ~(~std::uint64_t{0} >> (8 * left));
}

// Name order of two keys a word at a time, a prefix before the longer key.
int compare_keys(const char* a, std::size_t a_size, const char* b, std::size_t b_size)
{
    const std::size_t common = std::min(a_size, b_size);
    for (std::size_t at = 0; at < common; at += word_size) {
        const std::uint64_t x = word_at(a + at, a_size - at);
        const std::uint64_t y = word_at(b + at, b_size - at);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a_size < b_size ? -1 : a_size > b_size ? 1 : 0;
}

} // namespace

void name_list::add(std::string_view name, bool regular)
{
    const std::size_t needed = used_ + name_header + name.size();
    if (name.size() > longest_name || needed > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("folder listing too large");
    if (needed + word_size > capacity_) {
        const std::size_t grown = std::max<std::size_t>(needed + word_size, 2 * capacity_ + 4096);
        char* bytes = static_cast<char*>(std::realloc(bytes_.get(), grown));
        if (!bytes)
            throw std::bad_alloc();
        static_cast<void>(bytes_.release());
        bytes_.reset(bytes);
        capacity_ = grown;
    }
    char* at = bytes_.get() + used_;
    at[0] = static_cast<char>(name.size());
    at[1] = regular ? 1 : 0;
    std::copy(name.begin(), name.end(), at + name_header);
    // The room after the last name holds no stray bytes for a word loaded across it.
    std::memset(at + name_header + name.size(), 0, word_size);
    used_ = needed;
    ++count_;
}

std::string_view name_list::name_at(std::uint32_t start) const
{
    const char* at = bytes_.get() + start;
    return {at + name_header, static_cast<unsigned char>(at[0])};
}

void name_list::sort()
{
    starts_.clear();
    starts_.reserve(count_);
    for (std::size_t at = 0; at < used_;
         at += name_header + static_cast<unsigned char>(bytes_.get()[at]))
        starts_.push_back(static_cast<std::uint32_t>(at));
    // Names without a capital letter are their own folded form: no copy is made of them.
    const char* const names = bytes_.get();
    std::unique_ptr<char[]> folded_bytes;
    if (std::any_of(names, names + used_, is_capital)) {
        folded_bytes = std::make_unique<char[]>(used_ + word_size);
        std::transform(names, names + used_, folded_bytes.get(), folded);
    }
    const char* const keys = folded_bytes ? folded_bytes.get() : names;
    // The length byte is read from the names: folding may have changed it in the copy.
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const auto a_size = static_cast<unsigned char>(names[a]);
        const auto b_size = static_cast<unsigned char>(names[b]);
        a += name_header;
        b += name_header;
        const int order = compare_keys(keys + a, a_size, keys + b, b_size);
        if (order != 0 || !folded_bytes)
            return order < 0;
        return compare_keys(names + a, a_size, names + b, b_size) < 0;
    };
    // The sort is most of a large folder's listing beside the system's own part: its quarters
    // are sorted on threads of their own, then merged.
    const std::size_t parts = size() >= parallel_sort_least ? sort_parts : 1;
    const auto part_start = [&](std::size_t part) {
        return starts_.begin() + static_cast<std::ptrdiff_t>(size() * part / parts);
    };
    {
        std::vector<std::jthread> sorters;
        for (std::size_t part = 1; part < parts; ++part)
            sorters.emplace_back(
                [&, part] { std::sort(part_start(part), part_start(part + 1), less); });
        std::sort(part_start(0), part_start(1), less);
    }
    for (std::size_t width = 1; width < parts; width *= 2)
        for (std::size_t part = 0; part + width < parts; part += 2 * width)
            std::inplace_merge(part_start(part), part_start(part + width),
                               part_start(std::min(parts, part + 2 * width)), less);
}

std::vector<std::string> name_list::strings() const
{
    std::vector<std::string> names;
    names.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        names.emplace_back((*this)[i]);
    return names;
}

} // namespace zeziver
