// Reports gathered and printed in large pieces.
#include "cli/report_output.h"

#include "cli/terminal_text.h"

namespace zeziver::cli {

namespace {

// Gathers text in out_ and hands it to print once 65536 bytes have piled up, or sooner on flush.
// The constructor opens the JSON array and finish closes it, so finish must come last, and once.
constexpr std::size_t output_piece = std::size_t{1} << 16;

} // namespace

std::string json_text(const nlohmann::ordered_json& object)
{
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

report_output::report_output(bool json_array) : json_array_(json_array)
{
    out_.reserve(2 * output_piece);
    if (json_array_)
        out_ += '[';
}

void report_output::append(const std::string& text)
{
    out_ += text;
}

void report_output::add(const std::string& entry)
{
    if (entry.empty())
        return;
    // The separator precedes the entry, so none trails: entries 1 and 2 give "[\n1,\n2\n]\n".
    if (json_array_)
        out_ += entries_ == 0 ? "\n" : ",\n";
    out_ += entry;
    ++entries_;
    if (out_.size() >= output_piece)
        flush();
}

void report_output::flush()
{
    print(out_);
    out_.clear();
}

void report_output::finish()
{
    if (json_array_)
        out_ += entries_ == 0 ? "]\n" : "\n]\n";
    flush();
}

} // namespace zeziver::cli
