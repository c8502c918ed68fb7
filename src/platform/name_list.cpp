// Names packed end to end, sorted by folded copies made once.
#include "platform/name_list.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

namespace zeziver {

namespace {

constexpr std::size_t longest_name = 255;

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_capital(char c)
{
    return c >= 'A' && c <= 'Z';
}

} // namespace

void name_list::add(std::string_view name, bool regular)
{
    const std::size_t needed = used_ + name_header + name.size();
    if (name.size() > longest_name || needed > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("folder listing too large");
    if (needed > capacity_) {
        const std::size_t grown = std::max<std::size_t>(needed, 2 * capacity_ + 4096);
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
        folded_bytes = std::make_unique_for_overwrite<char[]>(used_);
        std::transform(names, names + used_, folded_bytes.get(), folded);
    }
    const char* const keys = folded_bytes ? folded_bytes.get() : names;
    // The length byte is read from the names: folding may have changed it in the copy.
    const auto view = [names](const char* bytes, std::uint32_t start) {
        return std::string_view(bytes + start + name_header,
                                static_cast<unsigned char>(names[start]));
    };
    std::sort(starts_.begin(), starts_.end(), [&](std::uint32_t a, std::uint32_t b) {
        // Bytes compare as unsigned char, a prefix before the longer name.
        const int order = view(keys, a).compare(view(keys, b));
        return order != 0 ? order < 0 : view(names, a) < view(names, b);
    });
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
