// The header editor: the fields a header is edited in, the 16 bytes they build and which
// bytes an edit keeps. The Advanced panel is its view; zeziver-cli set drives it too.
#pragma once

#include "editor/header_fields.h"
#include "editor/nes2_record.h"
#include "header/nes_class.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zeziver {

enum class editor_mode {
    none, // nothing to edit: no header was read, changes build nothing
    ines, // bytes 0-9 built (0-6 in a dirty header), the rest kept
    nes2, // all 16 bytes built; size forms and bits no field holds kept
};

// The number fields in the order a rebuild reads them. RAM is iNES only; submapper and
// expansion device NES 2.0 only. NES 2.0 sizes take KB or bytes with "B" ("512B").
enum class number_field { prg, chr, ram, mapper, submapper, expansion };
inline constexpr std::size_t number_field_count = 6;

enum class flag_field { battery, trainer, four_screen, vs_unisystem };
inline constexpr std::size_t flag_field_count = 4;

class header_editor_model {
  public:
    // Every field from a decoded header, whose 16 bytes become the reference: untouched, the
    // fields build those bytes again. A header with fewer bytes leaves nothing to edit.
    void open(const NES_class& info);
    // Every field from another decoded header (a database entry, say), in its mode; the
    // reference stays, so the result counts as modified unless it equals the file's header.
    void take_fields(const NES_class& info);
    // Nothing to edit.
    void close();
    // The standard clear iNES header, counted as modified until it is saved.
    void generate();
    // The bytes built now are on disk: the new reference.
    void mark_saved();

    // What converting to the other mode would lose (NES 2.0 to iNES only), read from the
    // fields with every entry finished.
    std::vector<std::string> lost_in_conversion();
    // iNES to NES 2.0 or back; the header stays modified against the file's.
    void convert();

    // A user's changes; each builds the header again.
    void set_signature(const std::string& text);
    // Typed text: a number builds at once (held at the field's limit); text that is not a
    // number yet (empty, "$", "-") waits for more typing.
    void type_number(number_field field, const std::string& text);
    // A number field was left: an empty one reads 0, text that is no number throws
    // conversion_error unless that entry was reported already.
    void finish_number();
    // A name chosen in the mapper selector: its index is the number.
    void pick_mapper_name(int index);
    void set_flag(flag_field flag, bool on);
    void set_vertical(bool vertical);
    void set_ntsc(bool ntsc);
    // NES 2.0 choices made in selectors (console, timing, VS and extended types, RAM sizes,
    // misc ROMs); the submapper and expansion device are number fields.
    void set_nes2_choices(const nes2_info& choices);

    // The header as the fields give it, every entry read; throws conversion_error for text
    // that is no number (even when reported before) and a refusal for a size NES 2.0 cannot
    // hold. Empty without a header. What Save writes.
    std::string finished_bytes();

    editor_mode mode() const { return mode_; }
    // Signature bytes, a zero byte shown as ".".
    std::string shown_signature() const;
    const std::string& number_text(number_field field) const { return texts_[index(field)]; }
    // The selector row of the mapper's name; -1 above 255, where no name is listed.
    int mapper_name_index() const;
    bool flag(flag_field field) const { return flags_[static_cast<std::size_t>(field)]; }
    bool vertical() const { return vertical_; }
    bool ntsc() const { return ntsc_; }
    const nes2_info& nes2_choices() const { return nes2_; }
    // The 16 bytes built last; empty without a header.
    std::string built_bytes() const;
    // The Full record of the bytes built last; empty without a header.
    std::string full_record_text() const;
    // The built bytes differ from the header as read, saved or generated.
    bool modified() const;
    // iNES mode on a dirty header: bytes 7-15 are kept as read.
    bool dirty() const { return dirty_; }
    // A dirty header keeps bytes 7-15, so a changed VS flag, RAM size, region or high
    // mapper digit does not reach it.
    bool dirty_header_drops_changes() const;

  private:
    enum class build_need {
        typing, // the typed field waits while it is no value yet
        change, // a bad entry is reported once; later changes wait for it quietly
        save,   // every bad entry is reported
    };
    using field_values = std::array<std::int64_t, number_field_count>;

    static std::size_t index(number_field field) { return static_cast<std::size_t>(field); }
    std::vector<number_field> fields_of_mode() const;
    // The largest value of a number field in this mode; NES 2.0 sizes have their own check.
    int limit_of(number_field field) const;
    void fill_ines(const NES_class& info, const header_bytes& bytes);
    void fill_nes2(const NES_class& info, const header_bytes& bytes);
    // Builds the header from the fields; false when it waits.
    bool rebuild(build_need need, number_field typed = number_field::prg);
    // The values of the mode's number fields, their texts put right; nothing when it waits.
    std::optional<field_values> read_values(build_need need, number_field typed);
    // Inside a catch: rethrows to report the failed entry, or gives false to wait quietly.
    bool report_or_wait(build_need need, bool typed_field_failed);
    header_fields ines_fields(const field_values& values) const;
    nes2_fields nes2_fields_of_values(const field_values& values) const;

    editor_mode mode_ = editor_mode::none;
    bool dirty_ = false;
    // The header as read or saved; none after Generate, so that no header matches it.
    std::optional<header_bytes> reference_;
    // The working copy that a rebuild keeps bytes from; NES 2.0 keeps from the bytes the
    // mode started with, whose size forms and unnamed bits stay. Zero without a header.
    header_bytes bytes_{};
    header_bytes nes2_base_{};
    std::string signature_;
    std::array<std::string, number_field_count> texts_{};
    int mapper_ = 0; // the mapper number built last
    std::array<bool, flag_field_count> flags_{};
    // iNES: the fields as opened and as built last, for what a dirty header drops.
    header_fields opened_{};
    header_fields built_{};
    bool vertical_ = false;
    bool ntsc_ = true;
    nes2_info nes2_{};
    // The message of the bad entry reported last, so that it is not shown again for it.
    std::string reported_;
};

} // namespace zeziver
