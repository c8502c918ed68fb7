// Word wrapping with a hanging indent.
#include "cli/help_text.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace zeziver::cli {

namespace {

constexpr int default_width = 80;
// Narrower than this, a continued description would be a word a line.
constexpr int least_width = 30;

// Where the continuation of a line starts: after the first run of two or more blanks that
// follows the line's first word (the description column of an option or a command), or at
// the line's own indent.
std::size_t hanging_indent(const std::string& line, std::size_t width)
{
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos)
        return 0;
    const std::size_t gap = line.find("  ", indent);
    if (gap != std::string::npos) {
        const std::size_t column = line.find_first_not_of(' ', gap);
        if (column != std::string::npos && column <= width / 2)
            return column;
    }
    return indent < width / 2 ? indent : 0;
}

void append_wrapped(std::string& out, const std::string& line, std::size_t width)
{
    const std::size_t indent = hanging_indent(line, width);
    std::string rest = line;
    bool first = true;
    while (rest.size() > width) {
        // The last blank that leaves the piece within width, past the indent.
        std::size_t cut = rest.rfind(' ', width);
        const std::size_t start = first ? rest.find_first_not_of(' ') : indent;
        if (cut == std::string::npos || cut <= start)
            cut = rest.find(' ', width);
        if (cut == std::string::npos)
            break;
        std::size_t end = cut;
        while (end > 0 && rest[end - 1] == ' ')
            --end;
        out.append(rest, 0, end);
        out += '\n';
        const std::size_t next = rest.find_first_not_of(' ', cut);
        rest = std::string(indent, ' ') + (next == std::string::npos ? "" : rest.substr(next));
        first = false;
    }
    out += rest;
}

} // namespace

int help_width()
{
    winsize size{};
    if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0)
        return size.ws_col < least_width ? least_width : size.ws_col;
    return default_width;
}

std::string wrapped_help(const std::string& text, int width)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended)
            end = text.size();
        append_wrapped(out, text.substr(start, end - start), static_cast<std::size_t>(width));
        if (ended)
            out += '\n';
        start = end + 1;
    }
    return out;
}

} // namespace zeziver::cli
