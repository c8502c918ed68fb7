// Integer text conversion.
#include "editor/integer_text.h"

#include "editor/hex_text.h"

#include <cstdint>
#include <limits>

namespace zeziver {

// Reads a typed integer in one pass: blanks, sign, base mark, digits. A failure at any step throws
// with the text as passed in, not the part that failed.
conversion_error::conversion_error(const std::string& text)
    : refusal("'" + text + "' is not a valid integer value")
{
}

int text_to_int(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Without this test a lone "-" or "$" would read as 0.
    if (i == text.size())
        throw conversion_error(text);

    // One past the largest magnitude so that the most negative value still reads.
    constexpr std::int64_t most = std::int64_t{std::numeric_limits<int>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex_digit_value(text[i]);
        // "1A" fails here, while "$1A" gives 26.
        if (digit < 0 || digit >= base)
            throw conversion_error(text);
        value = value * base + digit;
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text.
        if (value > most)
            throw conversion_error(text);
    }
    if (negative)
        value = -value;
    // 2147483648 passes the loop but is accepted only with a minus.
    if (value > std::numeric_limits<int>::max())
        throw conversion_error(text);
    return static_cast<int>(value);
}

} // namespace zeziver
