// Messages that name a file, kept in pieces.
#include "platform/refusal.h"

#include "platform/paths.h"

#include <utility>

namespace zeziver {

namespace {

std::string joined(const std::string& before, const std::string& file, const std::string& after)
{
    std::string text = before;
    text += file;
    text += after;
    return text;
}

std::string named(const std::string& path, refusal::named_by shown)
{
    return shown == refusal::named_by::name ? name_of(path) : path;
}

} // namespace

// The whole message becomes the words before, and path_ stays empty: that is how shown_pieces
// knows that no file is named.
refusal::refusal(const std::string& words) : std::runtime_error(words), words_before_(words) {}

// The base is initialised before the members, so what() is joined from the three strings while
// they are still whole; only then are they moved from.
refusal::refusal(std::string words_before, std::string path, std::string words_after,
                 named_by shown)
    : std::runtime_error(joined(words_before, named(path, shown), words_after)),
      words_before_(std::move(words_before)), path_(std::move(path)),
      words_after_(std::move(words_after)), shown_(shown)
{
}

std::string refusal::file_text() const
{
    return path_.empty() ? std::string() : named(path_, shown_);
}

std::string shown_message(const std::string& what)
{
    // An empty text also gets the full stop and becomes ".".
    if (!what.empty() && what.back() == '.')
        return what;
    return what + '.';
}

shown_refusal shown_pieces(const std::exception& error)
{
    const auto* told = dynamic_cast<const refusal*>(&error);
    // The cast gives null for an exception of another kind; both cases put the full text in the
    // first piece.
    if (!told || told->path().empty())
        return {shown_message(error.what()), {}, {}};
    // An io_error for "/roms/a.nes" with the reason "Disk full" gives "", "a.nes" and ": Disk
    // full", and the last piece then gains its full stop.
    shown_refusal pieces{told->words_before(), told->file_text(), told->words_after()};
    // The full stop follows the message's last piece, which may be the name itself.
    if (const std::string what = error.what(); shown_message(what) != what)
        pieces.words_after += '.';
    return pieces;
}

} // namespace zeziver
