// Chip sizes and part names to rows of the chip table and back.
#include "cli/chip_names.h"

#include "cli/failures.h"

#include <cctype>
#include <optional>

namespace zeziver::cli {

namespace {

// Turns a chip's size or part name into its table row, and a row back into those names. chip_row
// tries the text as a part name, then as a size, and takes the first row of equal capacity. Both
// are compared in kbit, where 128 bytes make one: 65536 bytes are 512.
int capacity_kbit(chip_list list, int row)
{
    return chip_bytes(list, row) / 128;
}

std::string lower(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool all_digits(const std::string& text)
{
    // Five digits at most keep std::stoi and the later multiplication by 1024 within an int: 99999
    // * 1024 is 102398976.
    if (text.empty() || text.size() > 5)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// "27" + family letters + the capacity: kbit below 1 Mbit ("27C512"), Mbit as three
// digits above ("27C010" is 1 Mbit, "27C080" 8 Mbit).
std::optional<int> part_kbit(const std::string& text)
{
    if (text.rfind("27", 0) != 0)
        return std::nullopt;
    std::size_t digits = 2;
    while (digits < text.size() && std::isalpha(static_cast<unsigned char>(text[digits])))
        ++digits;
    const std::string number = text.substr(digits);
    // "27k" ends up here with no digits left, so it is no part name and chip_row goes on to read
    // it as a size.
    if (!all_digits(number))
        return std::nullopt;
    // For "080", 80 / 10 gives 8 and 8 * 1024 gives 8192 kbit. "512" has no leading zero and stays
    // 512.
    if (number.size() == 3 && number.front() == '0')
        return std::stoi(number) / 10 * 1024;
    return std::stoi(number);
}

// A number and a unit: "k" or "kbit" for kilobits, "m" or "mbit" for megabits.
std::optional<int> size_kbit(const std::string& text)
{
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    const std::string number = text.substr(0, digits);
    const std::string unit = text.substr(digits);
    if (!all_digits(number))
        return std::nullopt;
    if (unit == "k" || unit == "kbit")
        return std::stoi(number);
    if (unit == "m" || unit == "mbit")
        return std::stoi(number) * 1024;
    return std::nullopt;
}

} // namespace

int chip_row(chip_list list, const std::string& text)
{
    const std::string name = lower(text);
    std::optional<int> kbit = part_kbit(name);
    if (!kbit)
        kbit = size_kbit(name);
    // With no capacity read, the loop ends at once and the error below lists the sizes on offer.
    for (int row = 0; kbit && row < chip_count; ++row)
        if (capacity_kbit(list, row) == *kbit)
            return row;
    std::string message = "'";
    message += text;
    message += list == chip_list::prg ? "' is no PRG chip; choose a size of"
                                      : "' is no CHR chip; choose a size of";
    for (int row = 0; row < chip_count; ++row) {
        message += ' ';
        message += chip_size_name(list, row);
    }
    message += ", or a part name such as 27C010 (see 'zeziver-cli chips')";
    throw usage_error(message);
}

std::string chip_size_name(chip_list list, int row)
{
    const int kbit = capacity_kbit(list, row);
    return kbit < 1024 ? std::to_string(kbit) + "k" : std::to_string(kbit / 1024) + "M";
}

std::string chip_part_name(chip_list list, int row)
{
    const std::string_view text = chip_texts(list)[static_cast<std::size_t>(row)];
    // Relies on the text ending in a bracketed name: "x [abc]" has 7 characters and '[' at 2, so 3
    // characters from position 3 give "abc".
    const auto open = text.find('[');
    return std::string(text.substr(open + 1, text.size() - open - 2));
}

} // namespace zeziver::cli
