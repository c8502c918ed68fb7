// Number fields of the header editor.
#include "editor/header_fields.h"

#include "editor/integer_text.h"

namespace zeziver {

// Turns a field's text into a number that is not negative, or throws; normalise_field adds the
// empty and over-limit cases.
int field_number(const std::string& text)
{
    const int value = text_to_int(text);
    if (value < 0)
        throw conversion_error(text);
    return value;
}

normalised_field normalise_field(const std::string& text, int limit)
{
    normalised_field field{text.empty() ? "0" : text, 0};
    field.value = field_number(field.text);
    if (field.value > limit) {
        // With a limit of 255, "300" becomes 255 in value and text.
        field.value = limit;
        field.text = std::to_string(limit);
    }
    return field;
}

} // namespace zeziver
