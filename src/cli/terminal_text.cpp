// Terminal- and JSON-safe forms of raw bytes.
#include "cli/terminal_text.h"

#include "platform/io_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace zeziver::cli {

namespace {

bool is_control(unsigned char byte)
{
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

void append_escaped(std::string& text, unsigned char byte)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    text += "\\x";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

void append_latin1(std::string& text, unsigned char byte)
{
    if (byte < 0x80) {
        text += static_cast<char>(byte);
        return;
    }
    text += static_cast<char>(0xC0 | (byte >> 6));
    text += static_cast<char>(0x80 | (byte & 0x3F));
}

[[noreturn]] void output_failed()
{
    std::fprintf(stderr, "zeziver-cli: %s\n", shown_message(io_message(errno)).c_str());
    std::_Exit(1);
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
        if (is_control(byte))
            append_escaped(text, byte);
        else
            append_latin1(text, byte);
    }
    return text;
}

std::string path_for_terminal(std::string_view path)
{
    std::string text;
    text.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            append_escaped(text, byte);
        else
            text += c;
    }
    return text;
}

void print(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        output_failed();
}

void flush_output()
{
    if (std::fflush(stdout) != 0)
        output_failed();
}

} // namespace zeziver::cli
