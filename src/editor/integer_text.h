// Reading a typed number the way the header editor's fields accept it.
#pragma once

#include "platform/refusal.h"

#include <string>

namespace zeziver {

// A text that is not an integer: "'TEXT' is not a valid integer value". The text is a field's
// as typed, Latin-1 like every header text.
class conversion_error : public refusal {
  public:
    explicit conversion_error(const std::string& text);
};

// Leading blanks, an optional "+" or "-" and an optional "$" for hexadecimal digits, then
// digits up to the end of the text. Anything else, or a value beyond 32 bits, throws
// conversion_error naming the whole text.
int text_to_int(const std::string& text);

} // namespace zeziver
