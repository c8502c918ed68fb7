// Terminal- and JSON-safe forms of raw bytes.
#include "cli/terminal_text.h"

#include "cli/failures.h"
#include "cli/progress_meter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zeziver::cli {

namespace {

// Makes raw bytes fit for a terminal or for JSON, and writes text to standard output. Header bytes
// are read as Latin-1, while paths are treated as UTF-8 when the whole path is well formed and as
// single bytes otherwise. Both terminal forms replace control characters with visible escapes, so
// that a name or header cannot drive the terminal. Output goes through print and flush_output,
// which end the process when a write fails.
bool is_control(unsigned char byte)
{
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

// Gives two upper-case digits in all cases, so the byte 0x1B becomes the four characters \x1B.
void append_escaped(std::string& text, unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

// Latin-1 values equal the Unicode code points, so two bytes are enough: 0xE9 becomes 0xC3 (0xC0 |
// 3) and 0xA9 (0x80 | 0x29).
void append_latin1(std::string& text, unsigned char byte)
{
    if (byte < 0x80) {
        text += static_cast<char>(byte);
        return;
    }
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
}

// Must be called straight after the failed call, while errno still holds its reason. _Exit skips
// the exit handlers and does not run destructors.
[[noreturn]] void output_failed()
{
    std::fprintf(stderr, "zeziver-cli: %s\n", system_error_text(errno).c_str());
    std::_Exit(1);
}

// The length of the well-formed UTF-8 character at the start of bytes, 0 for none.
std::size_t utf8_length(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Reads the first byte unchecked, so bytes must not be empty; the callers loop only while
    // bytes are left.
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms, no surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // 0xF4 0x8F is the start of the last code points up to U+10FFFF; anything above is not
        // Unicode.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off at the end of the text is refused before
    // its missing bytes are read.
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

std::string latin1_to_utf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes)
        append_latin1(text, static_cast<unsigned char>(c));
    return text;
}

std::string header_text_for_terminal(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Tested on the raw byte, before the conversion turns 0x80-0x9F into two bytes that would
        // no longer look like controls.
        if (is_control(byte))
            append_escaped(text, byte);
        else
            append_latin1(text, byte);
    }
    return text;
}

std::string path_for_terminal(std::string_view path)
{
    const bool utf8 = is_utf8(path);
    std::string text;
    text.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        // In UTF-8 the controls U+0080-U+009F are 0xC2 followed by 0x80-0x9F. Looking at the pair
        // leaves alone other characters that merely contain such a byte, as 0xC3 0x9F does.
        const bool c1_character = utf8 && byte == 0xC2 && i + 1 < path.size() &&
                                  static_cast<unsigned char>(path[i + 1]) < 0xA0;
        if (c1_character) {
            append_escaped(text, byte);
            append_escaped(text, static_cast<unsigned char>(path[++i]));
        } else if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0)) {
            append_escaped(text, byte);
        } else if (byte == '\\') {
            // Doubled so that a name holding the four characters \x1B prints as \\x1B and differs
            // from an escaped byte.
            text += "\\\\";
        } else {
            text += static_cast<char>(byte);
        }
    }
    return text;
}

bool is_utf8(std::string_view bytes)
{
    // Moves by whole characters, so i is at the start of one on each pass; empty text counts as
    // UTF-8.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8_length(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string readable_utf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8_length(bytes.substr(i));
        if (length == 0) {
            // U+FFFD stands for one bad byte, and the search resumes at the next: 0xE2 0x82 0x41
            // gives two replacements and then "A".
            text += "\xEF\xBF\xBD";
            ++i;
        } else {
            text.append(bytes.substr(i, length));
            i += length;
        }
    }
    return text;
}

void print(std::string_view text)
{
    if (text.empty())
        return;
    // A progress line goes first, and the text goes out at once, before the line is drawn
    // again.
    const bool progress_shown = clear_progress_line();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        output_failed();
    // Without a progress line the text may stay in the stdout buffer, so a write error can come to
    // light only at a later flush.
    if (progress_shown)
        flush_output();
}

// Needed before anything that must appear after the printed text, and to learn whether the
// buffered bytes could be written.
void flush_output()
{
    if (std::fflush(stdout) != 0)
        output_failed();
}

} // namespace zeziver::cli
