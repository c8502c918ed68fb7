// The header editor's fields, rebuild and reference.
#include "editor/header_editor_model.h"

#include "editor/generated_header.h"
#include "editor/header_record.h"
#include "editor/integer_text.h"
#include "header/header_layout.h"
#include "header/ines_header.h"
#include "header/mapper_names.h"
#include "platform/refusal.h"

#include <exception>

namespace zeziver {

namespace {

namespace L = layout;

// The mask has all its bits set, so it is also the largest device number the field takes.
constexpr int expansion_limit = L::expansion_mask;

// Taken from the raw byte, whatever the four-screen flag says, since the editor holds the two as
// separate fields.
bool vertical_in(const header_bytes& bytes)
{
    return bytes[L::flags6_offset] & L::vertical_mirroring_bit;
}

std::string signature_of(const header_bytes& bytes)
{
    return std::string(bytes.begin(), bytes.begin() + L::signature_size);
}

} // namespace

void header_editor_model::open(const NES_class& info)
{
    if (!info.raw_header) {
        close();
        return;
    }
    // The fill functions never touch reference_. That is why it is set here, and why a header
    // changed by convert still counts as modified against the one opened.
    reference_ = info.raw_header;
    if (info.format == header_format::nes2)
        fill_nes2(info, *info.raw_header);
    else
        fill_ines(info, *info.raw_header);
}

void header_editor_model::take_fields(const NES_class& info)
{
    // open makes the new header the reference, so the old one is kept aside and put back. The
    // fields then come from info while modified() still measures against the earlier bytes. If
    // open closed the editor, there is nothing to restore.
    const std::optional<header_bytes> reference = reference_;
    open(info);
    if (mode_ != editor_mode::none)
        reference_ = reference;
}

// Assigning a fresh model resets all the state at once, the reference included, so a field added
// later needs no line here.
void header_editor_model::close()
{
    *this = header_editor_model{};
}

void header_editor_model::generate()
{
    const std::string bytes = generated_header_bytes();
    fill_ines(decode_ines_header(bytes), header_bytes_of(bytes));
    // Without a reference modified() is true at once, since bytes never equal an empty optional: a
    // generated header counts as unsaved from the start.
    reference_.reset();
}

void header_editor_model::mark_saved()
{
    reference_ = bytes_;
}

void header_editor_model::fill_ines(const NES_class& info, const header_bytes& bytes)
{
    mode_ = editor_mode::ines;
    dirty_ = info.dirty;
    bytes_ = bytes;
    nes2_base_ = {};
    signature_ = signature_of(bytes);
    // The texts stand in the order index() gives the number fields: PRG, CHR, RAM, mapper,
    // submapper, expansion. The last two have no place in iNES and stay "0".
    texts_ = {std::to_string(info.prg_kb),
              std::to_string(info.chr_kb),
              std::to_string(info.ram_kb),
              std::to_string(info.mapper),
              "0",
              "0"};
    mapper_ = info.mapper;
    flags_ = {info.battery, info.trainer, info.four_screen, info.vs_unisystem};
    vertical_ = vertical_in(bytes);
    ntsc_ = info.ntsc;
    nes2_ = {};
    // ines_fields also reads signature_, flags_, vertical_ and ntsc_, so this must follow their
    // assignment.
    opened_ = ines_fields({info.prg_kb, info.chr_kb, info.ram_kb, info.mapper, 0, 0});
    // Equal to opened_ until the first rebuild, so dirty_header_drops_changes starts out false.
    built_ = opened_;
    reported_.clear();
}

void header_editor_model::fill_nes2(const NES_class& info, const header_bytes& bytes)
{
    mode_ = editor_mode::nes2;
    dirty_ = false;
    bytes_ = bytes;
    // Each NES 2.0 rebuild is given these bytes as its base, not the result of the rebuild before,
    // so passing states of the fields leave no trace.
    nes2_base_ = bytes;
    signature_ = signature_of(bytes);
    // The sizes are texts that size_field_bytes reads back as bytes, not counts of KB as in iNES.
    // RAM has no number field in this mode.
    texts_ = {size_field_text(info.prg_bytes),
              size_field_text(info.chr_bytes),
              "0",
              std::to_string(info.mapper),
              std::to_string(info.nes2.submapper),
              std::to_string(info.nes2.expansion_device)};
    mapper_ = info.mapper;
    flags_ = {info.battery, info.trainer, info.four_screen, info.vs_unisystem};
    vertical_ = vertical_in(bytes);
    ntsc_ = info.ntsc;
    nes2_ = info.nes2;
    opened_ = {};
    built_ = {};
    reported_.clear();
}

std::vector<std::string> header_editor_model::lost_in_conversion()
{
    if (mode_ != editor_mode::nes2)
        return {};
    // The dereference relies on build_need::save: read_values then either returns values or
    // throws, as an empty field becomes "0" and report_or_wait rethrows every failure.
    return lost_in_ines(nes2_fields_of_values(*read_values(build_need::save, number_field::prg)));
}

void header_editor_model::convert()
{
    // finished_bytes throws on a field that cannot be read, before the mode changes, so a failed
    // conversion leaves the editor in iNES.
    if (mode_ == editor_mode::ines) {
        const std::string bytes = converted_to_nes2(finished_bytes());
        // A header converted alone has no file to fit: its NES 2.0 sizes stand.
        fill_nes2(decode_ines_header(bytes), header_bytes_of(bytes));
    } else if (mode_ == editor_mode::nes2) {
        const std::string bytes = converted_to_ines(
            nes2_fields_of_values(*read_values(build_need::save, number_field::prg)));
        // Read as iNES whatever its bytes say, as the editor rebuilds it.
        fill_ines(decode_ines_header(bytes, 0), header_bytes_of(bytes));
    }
}

void header_editor_model::set_signature(const std::string& text)
{
    // The setters store the new value first and rebuild after. If the rebuild fails, the field
    // keeps what the user entered and bytes_ keeps the last header that could be built.
    signature_ = text;
    rebuild(build_need::change);
}

void header_editor_model::type_number(number_field field, const std::string& text)
{
    texts_[index(field)] = text;
    // Typing names its field, so that this one alone may be half finished without an error.
    rebuild(build_need::typing, field);
}

void header_editor_model::finish_number()
{
    // Not typing any more: a field left empty now becomes "0", and a bad one is reported.
    rebuild(build_need::change);
}

void header_editor_model::pick_mapper_name(int index)
{
    // this-> is needed because the parameter hides the index function.
    texts_[this->index(number_field::mapper)] = std::to_string(index);
    rebuild(build_need::change);
}

void header_editor_model::set_flag(flag_field flag, bool on)
{
    // The flag's value is its position in flags_, so the lists in fill_ines and fill_nes2 must
    // keep the order of flag_field.
    flags_[static_cast<std::size_t>(flag)] = on;
    rebuild(build_need::change);
}

void header_editor_model::set_vertical(bool vertical)
{
    vertical_ = vertical;
    rebuild(build_need::change);
}

void header_editor_model::set_ntsc(bool ntsc)
{
    ntsc_ = ntsc;
    rebuild(build_need::change);
}

void header_editor_model::set_nes2_choices(const nes2_info& choices)
{
    nes2_ = choices;
    rebuild(build_need::change);
}

std::string header_editor_model::finished_bytes()
{
    // The result can be ignored: for a save, rebuild returns false only with no header open, and
    // built_bytes then gives an empty string.
    rebuild(build_need::save);
    return built_bytes();
}

std::string header_editor_model::built_bytes() const
{
    return mode_ == editor_mode::none ? std::string() : byte_string(bytes_);
}

std::string header_editor_model::full_record_text() const
{
    return mode_ == editor_mode::none ? std::string() : full_record(bytes_);
}

std::string header_editor_model::shown_signature() const
{
    // Works on a copy, so the zero bytes stay in signature_ and are written to the header
    // unchanged.
    std::string shown = signature_;
    for (char& c : shown)
        if (c == '\0')
            c = '.';
    return shown;
}

int header_editor_model::mapper_name_index() const
{
    // -1 means no name to select, for a mapper beyond the list or a closed editor.
    return mode_ != editor_mode::none && mapper_ < mapper_count ? mapper_ : -1;
}

bool header_editor_model::modified() const
{
    // Bytes are compared, not texts, so a change that is undone, or that yields the same header,
    // does not count.
    return mode_ != editor_mode::none && bytes_ != reference_;
}

bool header_editor_model::dirty_header_drops_changes() const
{
    // Compares the fields last built with those at the last fill, so a value set back to what it
    // was is no change. Of the mapper only the bits under the mask count.
    return mode_ == editor_mode::ines && dirty_ &&
           (built_.vs_unisystem != opened_.vs_unisystem || built_.ram_kb != opened_.ram_kb ||
            built_.ntsc != opened_.ntsc ||
            (built_.mapper & L::mapper_middle_mask) != (opened_.mapper & L::mapper_middle_mask));
}

int header_editor_model::limit_of(number_field field) const
{
    if (mode_ == editor_mode::ines)
        return number_field_limits[index(field)];
    switch (field) {
    case number_field::mapper:
        return nes2_mapper_limit;
    case number_field::submapper:
        return submapper_limit;
    // In read_values only the expansion device gets here: NES 2.0 PRG and CHR sizes go through
    // size_field_bytes, and RAM is not among the fields of this mode.
    default:
        return expansion_limit;
    }
}

std::vector<number_field> header_editor_model::fields_of_mode() const
{
    using enum number_field;
    // A field left out here is not read and stays 0 in the values.
    if (mode_ == editor_mode::nes2)
        return {prg, chr, mapper, submapper, expansion};
    return {prg, chr, ram, mapper};
}

bool header_editor_model::report_or_wait(build_need need, bool typed_field_failed)
{
    try {
        // Throws again the exception being handled, so this function may only be called inside a
        // catch block; elsewhere the bare throw would end the program.
        throw;
    } catch (const std::exception& error) {
        if (need == build_need::typing && typed_field_failed)
            return false;
        // The same message is shown once, not at every further change while the field stays bad. A
        // save reports it each time, since its caller needs the bytes.
        if (need != build_need::save && reported_ == error.what())
            return false;
        reported_ = error.what();
        throw;
    }
}

std::optional<header_editor_model::field_values>
header_editor_model::read_values(build_need need, number_field typed)
{
    // Every field is read before any is shown put right, so a bad one changes no other.
    std::array<std::string, number_field_count> shown = texts_;
    field_values values{};
    for (const number_field field : fields_of_mode()) {
        std::string& text = shown[index(field)];
        const bool typed_now = need == build_need::typing && field == typed;
        if (text.empty()) {
            // An emptied field is taken as the start of a new number while it is being typed in.
            // In any other field, or once typing is over, empty means 0.
            if (typed_now)
                return std::nullopt;
            text = "0";
        }
        try {
            if (mode_ == editor_mode::nes2 &&
                (field == number_field::prg || field == number_field::chr)) {
                // Only the value is taken, so the text stays as typed, while the plain numbers
                // below are shown in their normalised form.
                values[index(field)] = size_field_bytes(text);
                continue;
            }
            const normalised_field number = normalise_field(text, limit_of(field));
            text = number.text;
            values[index(field)] = number.value;
        } catch (const conversion_error&) {
            // report_or_wait throws or returns false, so no field after a failed one is read and
            // texts_ stays as it was.
            if (!report_or_wait(need, typed_now))
                return std::nullopt;
        }
    }
    texts_ = shown;
    return values;
}

bool header_editor_model::rebuild(build_need need, number_field typed)
{
    if (mode_ == editor_mode::none)
        return false;
    const std::optional<field_values> values = read_values(need, typed);
    if (!values)
        return false;
    mapper_ = static_cast<int>((*values)[index(number_field::mapper)]);
    if (mode_ == editor_mode::nes2) {
        try {
            bytes_ = header_bytes_of(
                nes2_header_bytes(nes2_fields_of_values(*values), byte_string(nes2_base_)));
        } catch (const refusal&) {
            // A size on its way to a form NES 2.0 holds ("51" of "512B") waits as typed.
            const bool size_typed = typed == number_field::prg || typed == number_field::chr;
            // The typed field counts only when need is typing, which report_or_wait checks, so its
            // value in other calls does not matter.
            if (!report_or_wait(need, size_typed))
                return false;
        }
    } else {
        built_ = ines_fields(*values);
        // The present bytes go in along with the fields, so an iNES rebuild builds on the one
        // before, where NES 2.0 goes back to nes2_base_.
        bytes_ = build_header(built_, bytes_, dirty_);
    }
    // Once a header could be built, the same error may be reported anew.
    reported_.clear();
    return true;
}

header_fields header_editor_model::ines_fields(const field_values& values) const
{
    header_fields fields;
    fields.signature = signature_;
    fields.prg_kb = static_cast<int>(values[index(number_field::prg)]);
    fields.chr_kb = static_cast<int>(values[index(number_field::chr)]);
    fields.ram_kb = static_cast<int>(values[index(number_field::ram)]);
    fields.mapper = static_cast<int>(values[index(number_field::mapper)]);
    fields.vertical = vertical_;
    fields.battery = flag(flag_field::battery);
    fields.trainer = flag(flag_field::trainer);
    fields.four_screen = flag(flag_field::four_screen);
    fields.vs_unisystem = flag(flag_field::vs_unisystem);
    fields.ntsc = ntsc_;
    return fields;
}

nes2_fields header_editor_model::nes2_fields_of_values(const field_values& values) const
{
    nes2_fields fields;
    fields.signature = signature_;
    fields.mapper = static_cast<int>(values[index(number_field::mapper)]);
    // The same slots hold KB in iNES mode and bytes here, so values read in one mode must not be
    // used in the other.
    fields.prg_bytes = values[index(number_field::prg)];
    fields.chr_bytes = values[index(number_field::chr)];
    fields.vertical = vertical_;
    fields.battery = flag(flag_field::battery);
    fields.trainer = flag(flag_field::trainer);
    fields.four_screen = flag(flag_field::four_screen);
    // Must come before the two lines below: nes2_ carries its own submapper and expansion device,
    // and the numbers in the text fields replace them.
    fields.nes2 = nes2_;
    fields.nes2.submapper = static_cast<int>(values[index(number_field::submapper)]);
    fields.nes2.expansion_device = static_cast<int>(values[index(number_field::expansion)]);
    return fields;
}

} // namespace zeziver
