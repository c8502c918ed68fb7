// The header editor model: untouched headers build themselves again, every field reaches its
// bytes and comes back in both modes, entries wait until they are numbers, and the mapper's
// name follows its number.
#include "editor/header_editor_model.h"
#include "editor/integer_text.h"
#include "header/ines_header.h"
#include "platform/refusal.h"
#include "support/database_like_headers.h"
#include "support/rom_image.h"

#include <gtest/gtest.h>

namespace zeziver {
namespace {

using testing::database_like_headers;
using testing::make_header;
using testing::make_rom;
using testing::rom_options;

// Goes through real header bytes and the decoder instead of filling in an NES_class by hand, so
// the model starts from the same state as with a file.
header_editor_model opened(const rom_options& rom)
{
    header_editor_model model;
    model.open(decode_ines_header(make_header(rom)));
    return model;
}

// For each header, every control is changed and set back, or set to the value it already shows.
// Afterwards the bytes must be identical to those opened, so no setter may leave a trace in bits
// that it does not own, and modified() must compare content and not merely remember that something
// was touched.
TEST(HeaderEditorModel, UntouchedHeadersBuildThemselvesAgainAfterAnyUndoneChange)
{
    for (const auto& [name, rom] : database_like_headers()) {
        SCOPED_TRACE(name);
        const std::string header = make_header(rom);
        header_editor_model model;
        model.open(decode_ines_header(header));
        EXPECT_EQ(model.mode(), rom.nes2 ? editor_mode::nes2 : editor_mode::ines);
        EXPECT_EQ(model.built_bytes(), header);
        EXPECT_FALSE(model.modified());

        // The cast from a counter relies on the enumerators running from 0 to flag_field_count - 1
        // without gaps. A new flag is then covered without changing the test.
        for (std::size_t f = 0; f < flag_field_count; ++f) {
            const auto flag = static_cast<flag_field>(f);
            model.set_flag(flag, !model.flag(flag));
            model.set_flag(flag, !model.flag(flag));
        }
        model.set_vertical(!model.vertical());
        model.set_vertical(!model.vertical());
        model.set_ntsc(model.ntsc());
        model.set_signature(model.shown_signature());
        model.set_nes2_choices(model.nes2_choices());
        for (std::size_t f = 0; f < number_field_count; ++f) {
            const auto field = static_cast<number_field>(f);
            const std::string text = model.number_text(field);
            // Passes through the empty text, as a user does who clears a field and types it again.
            // The saved copy is needed because the call replaces the model's own text.
            model.type_number(field, "");
            model.type_number(field, text);
        }
        // Finishing the entry, as on leaving the field, must not rewrite a text that is already
        // complete.
        model.finish_number();
        EXPECT_EQ(model.built_bytes(), header);
        // The bytes for a save go through a stricter check than built_bytes and have to be the
        // same here.
        EXPECT_EQ(model.finished_bytes(), header);
        EXPECT_FALSE(model.modified());
    }
}

TEST(HeaderEditorModel, OpeningShowsEveryFieldOfTheHeader)
{
    // Sizes are shown in KB and not in header units: 48 KB of PRG is stored as 3 units of 16 KB,
    // and 24 KB of CHR as 3 units of 8 KB.
    const header_editor_model ines = opened({.prg_kb = 48,
                                             .chr_kb = 24,
                                             .trainer = true,
                                             .mapper = 65,
                                             .vertical = true,
                                             .battery = true,
                                             .vs_unisystem = true,
                                             .ines_ram_kb = 16,
                                             .pal = true});
    EXPECT_EQ(ines.shown_signature(), "NES\x1a");
    EXPECT_EQ(ines.number_text(number_field::prg), "48");
    EXPECT_EQ(ines.number_text(number_field::chr), "24");
    EXPECT_EQ(ines.number_text(number_field::ram), "16");
    EXPECT_EQ(ines.number_text(number_field::mapper), "65");
    EXPECT_EQ(ines.mapper_name_index(), 65);
    EXPECT_TRUE(ines.flag(flag_field::battery) && ines.flag(flag_field::trainer) &&
                ines.flag(flag_field::vs_unisystem) && !ines.flag(flag_field::four_screen));
    EXPECT_TRUE(ines.vertical());
    EXPECT_FALSE(ines.ntsc());

    const header_editor_model nes2 = opened({.chr_kb = 8,
                                             .mapper = 300,
                                             .nes2 = true,
                                             .submapper = 5,
                                             .prg_exponent = 9,
                                             .prg_multiplier = 0,
                                             .expansion_device = 7});
    // The exponent form gives 2^9 * (0 * 2 + 1) = 512 bytes. That is no whole number of KB, so the
    // field switches to bytes and marks it with a B.
    EXPECT_EQ(nes2.number_text(number_field::prg), "512B");
    EXPECT_EQ(nes2.number_text(number_field::chr), "8");
    EXPECT_EQ(nes2.number_text(number_field::mapper), "300");
    EXPECT_EQ(nes2.number_text(number_field::submapper), "5");
    EXPECT_EQ(nes2.number_text(number_field::expansion), "7");
    // No name is listed above 255: the number stands alone.
    EXPECT_EQ(nes2.mapper_name_index(), -1);
}

// One field set to a value, the header read back: the decoded field holds it.
struct field_case {
    // Shown by SCOPED_TRACE, so a failure in the shared loop names its case.
    const char* name;
    rom_options rom;
    // Plain function pointers are enough because the lambdas capture nothing; a case that needs
    // outside values cannot be written this way.
    void (*edit)(header_editor_model&);
    bool (*holds)(const NES_class&);
};

TEST(HeaderEditorModel, EveryFieldReachesItsBytesAndReadsBack)
{
    using enum number_field;
    const rom_options ines{.prg_kb = 32, .chr_kb = 8};
    const rom_options nes2{.prg_kb = 32, .chr_kb = 8, .nes2 = true};
    // Typed numbers may be decimal, hexadecimal with a leading $ ("$10" is 16) or, for NES 2.0
    // sizes, bytes with a trailing B. 1536B is 512 * 3, which needs the exponent form. 4352 KB of
    // CHR is 544 units of 8 KB, too many for the single size byte, so the high bits in another
    // byte are tested as well.
    const field_case cases[] = {
        {"iNES PRG", ines, [](auto& m) { m.type_number(prg, "64"); },
         [](const NES_class& i) { return i.prg_kb == 64; }},
        {"iNES CHR", ines, [](auto& m) { m.type_number(chr, "$10"); },
         [](const NES_class& i) { return i.chr_kb == 16; }},
        {"iNES RAM", ines, [](auto& m) { m.type_number(ram, "24"); },
         [](const NES_class& i) { return i.ram_kb == 24; }},
        {"iNES mapper typed", ines, [](auto& m) { m.type_number(mapper, "65"); },
         [](const NES_class& i) { return i.mapper == 65; }},
        {"iNES mapper by name", ines, [](auto& m) { m.pick_mapper_name(4); },
         [](const NES_class& i) { return i.mapper == 4; }},
        {"iNES signature", ines, [](auto& m) { m.set_signature("NEZ"); },
         [](const NES_class& i) { return raw_header_string(i).compare(0, 3, "NEZ") == 0; }},
        {"iNES battery", ines, [](auto& m) { m.set_flag(flag_field::battery, true); },
         [](const NES_class& i) { return i.battery; }},
        {"iNES trainer", ines, [](auto& m) { m.set_flag(flag_field::trainer, true); },
         [](const NES_class& i) { return i.trainer; }},
        {"iNES four-screen", ines, [](auto& m) { m.set_flag(flag_field::four_screen, true); },
         [](const NES_class& i) { return i.four_screen; }},
        {"iNES VS", ines, [](auto& m) { m.set_flag(flag_field::vs_unisystem, true); },
         [](const NES_class& i) { return i.vs_unisystem; }},
        {"iNES vertical", ines, [](auto& m) { m.set_vertical(true); },
         [](const NES_class& i) { return i.mirroring == mirroring_type::vertical; }},
        {"iNES PAL", ines, [](auto& m) { m.set_ntsc(false); },
         [](const NES_class& i) { return !i.ntsc; }},
        {"NES 2.0 PRG in bytes", nes2, [](auto& m) { m.type_number(prg, "1536B"); },
         [](const NES_class& i) { return i.prg_bytes == 1536; }},
        {"NES 2.0 CHR", nes2, [](auto& m) { m.type_number(chr, "4352"); },
         [](const NES_class& i) { return i.chr_bytes == 4352 * 1024; }},
        {"NES 2.0 mapper 4095", nes2, [](auto& m) { m.type_number(mapper, "4095"); },
         [](const NES_class& i) { return i.mapper == 4095; }},
        {"NES 2.0 submapper", nes2, [](auto& m) { m.type_number(submapper, "9"); },
         [](const NES_class& i) { return i.nes2.submapper == 9; }},
        {"NES 2.0 expansion device", nes2, [](auto& m) { m.type_number(expansion, "$2A"); },
         [](const NES_class& i) { return i.nes2.expansion_device == 0x2A; }},
        {"NES 2.0 choices", nes2,
         [](auto& m) {
             // All choices go in through one call. Both RAM sizes have the form that NES 2.0 can
             // write: 64 << 7 = 8192 and 64 << 9 = 32768.
             m.set_nes2_choices({.prg_nvram_bytes = 8192,
                                 .chr_ram_bytes = 32768,
                                 .console = console_type::vs_system,
                                 .vs_ppu_type = 3,
                                 .vs_hardware_type = 2,
                                 .timing = cpu_ppu_timing::dendy,
                                 .misc_roms = 1});
         },
         [](const NES_class& i) {
             return i.nes2.prg_nvram_bytes == 8192 && i.nes2.chr_ram_bytes == 32768 &&
                    i.nes2.console == console_type::vs_system && i.nes2.vs_ppu_type == 3 &&
                    i.nes2.vs_hardware_type == 2 && i.nes2.timing == cpu_ppu_timing::dendy &&
                    i.nes2.misc_roms == 1;
         }},
        {"NES 2.0 battery", nes2, [](auto& m) { m.set_flag(flag_field::battery, true); },
         [](const NES_class& i) { return i.battery; }},
    };
    for (const field_case& c : cases) {
        SCOPED_TRACE(c.name);
        header_editor_model model = opened(c.rom);
        c.edit(model);
        // Requires that each case really changes its header, so a new case must not set a value
        // that the base options already have.
        EXPECT_TRUE(model.modified());
        const NES_class read_back = decode_ines_header(model.built_bytes());
        // Editing a field must not change the format of the header on the way.
        EXPECT_EQ(read_back.format, c.rom.nes2 ? header_format::nes2 : header_format::ines);
        EXPECT_TRUE(c.holds(read_back));
    }
}

TEST(HeaderEditorModel, TheMapperNameFollowsTheNumberAndNoneStandsAbove255)
{
    header_editor_model model = opened({.prg_kb = 32, .mapper = 4, .nes2 = true});
    EXPECT_EQ(model.mapper_name_index(), 4);
    // The first three follow a user typing 300 digit by digit: the name changes with every step
    // and disappears once the number passes 255. The step back to 255 shows that it returns, and
    // that 255 itself still has a name.
    const std::pair<const char*, int> typed_numbers[] = {
        {"3", 3}, {"30", 30}, {"300", -1}, {"255", 255}};
    for (const auto& [typed, index] : typed_numbers) {
        model.type_number(number_field::mapper, typed);
        EXPECT_EQ(model.mapper_name_index(), index) << typed;
    }
    // Opening another header forgets the last one's name entirely.
    model.open(decode_ines_header(make_header({.prg_kb = 64, .mapper = 300, .nes2 = true})));
    EXPECT_EQ(model.mapper_name_index(), -1);
    EXPECT_EQ(model.number_text(number_field::mapper), "300");
    EXPECT_FALSE(model.modified());

    // In iNES mode the mapper has only 8 bits, so 300 is held at 255 and the text is corrected
    // with it, where the NES 2.0 header above kept 300.
    header_editor_model ines = opened({.prg_kb = 32});
    ines.type_number(number_field::mapper, "300");
    EXPECT_EQ(ines.number_text(number_field::mapper), "255");
    EXPECT_EQ(ines.mapper_name_index(), 255);
}

// Follows one model through a whole editing session, so the steps build on each other: texts left
// over from one part are the starting point of the next, and reordering them changes what is
// tested.
TEST(HeaderEditorModel, AnEntryThatIsNoNumberYetWaitsAndIsReportedOnce)
{
    const std::string header = make_header({.prg_kb = 32, .chr_kb = 8});
    header_editor_model model;
    model.open(decode_ines_header(header));

    // "$", "$F", "$FF": nothing is reported on the way, the number builds once it is one.
    model.type_number(number_field::chr, "$");
    EXPECT_EQ(model.built_bytes(), header);
    model.type_number(number_field::chr, "$F");
    // $F is 15 KB, and the byte counts units of 8 KB, so it rounds down to 1.
    EXPECT_EQ(static_cast<unsigned char>(model.built_bytes()[5]), 0x01);

    for (const char* waiting : {"", "-", "+", "$", "-$"}) {
        SCOPED_TRACE(waiting);
        EXPECT_NO_THROW(model.type_number(number_field::prg, waiting));
        EXPECT_EQ(model.number_text(number_field::prg), waiting);
        // 32 KB are 2 units of 16 KB, from the last build that worked. The waiting text is kept as
        // typed and does not turn into 0.
        EXPECT_EQ(static_cast<unsigned char>(model.built_bytes()[4]), 0x02);
    }

    // Left as it is, the entry is reported once; other changes then wait for it quietly.
    EXPECT_THROW(model.finish_number(), conversion_error);
    EXPECT_NO_THROW(model.finish_number());
    EXPECT_NO_THROW(model.set_flag(flag_field::battery, true));
    // The flag is held by the model but not yet in the bytes, because a header is built as a whole
    // and PRG is still no number.
    EXPECT_EQ(static_cast<unsigned char>(model.built_bytes()[6]), 0x00);
    // A save still refuses it, every time.
    EXPECT_THROW(model.finished_bytes(), conversion_error);
    // Unlike finish_number, this does not become silent after the first report, so a save cannot
    // go through with an old value.
    EXPECT_THROW(model.finished_bytes(), conversion_error);

    // Mended, every change made meanwhile is built.
    model.type_number(number_field::prg, "16");
    // One unit of PRG from the text just typed, one unit of CHR from "$F" before, and the battery
    // bit (value 2) that was set while the build was waiting.
    EXPECT_EQ(model.built_bytes().substr(4, 3), std::string("\x01\x01\x02", 3));

    // An emptied field that is left reads 0.
    model.type_number(number_field::ram, "");
    model.finish_number();
    EXPECT_EQ(model.number_text(number_field::ram), "0");

    // The fields are read PRG, CHR, RAM, Mapper: the first bad one is reported and none of
    // them is put right meanwhile.
    model.type_number(number_field::ram, "");
    // Neither this call nor the next one throws, although both texts can never become numbers:
    // typing does not report the field's own text.
    model.type_number(number_field::chr, "y");
    model.type_number(number_field::prg, "x");
    try {
        model.finish_number();
        ADD_FAILURE() << "accepted";
    } catch (const conversion_error& error) {
        // The message names PRG's 'x' even though CHR was spoiled first, so the order of reading
        // decides and not the order of typing.
        EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
    }
    EXPECT_EQ(model.number_text(number_field::ram), "");
    // PRG mended, the build needs CHR next.
    EXPECT_THROW(model.type_number(number_field::prg, "16"), conversion_error);
    model.type_number(number_field::chr, "8");
    // The first build that gets through all fields also turns the emptied RAM field into 0,
    // without finish_number.
    EXPECT_EQ(model.number_text(number_field::ram), "0");

    // A text that is no number and not on its way to one is reported when a change needs it.
    model.type_number(number_field::mapper, "12x");
    try {
        // The call that throws is not the one that typed the text: setting the region needs a
        // build, and the build cannot read the mapper.
        model.set_ntsc(false);
        ADD_FAILURE() << "accepted";
    } catch (const conversion_error& error) {
        EXPECT_STREQ(error.what(), "'12x' is not a valid integer value");
    }
}

TEST(HeaderEditorModel, ANes2SizeOnItsWayToAByteCountWaits)
{
    const std::string header = make_header({.prg_kb = 32, .nes2 = true});
    header_editor_model model;
    model.open(decode_ines_header(header));
    // Each step is typed without complaint, though not each is a size that the format can hold. 5
    // KB is 5 * 2^10 and can be written, 51 KB cannot, and 512 KB is 32 units of PRG. The B then
    // turns the same digits into bytes.
    for (const char* typed : {"5", "51", "512", "512B"})
        EXPECT_NO_THROW(model.type_number(number_field::prg, typed)) << typed;
    EXPECT_EQ(decode_ines_header(model.built_bytes()).prg_bytes, 512);
    // 51 KB is no size NES 2.0 can write: left so, it is reported.
    model.type_number(number_field::prg, "51");
    // A refusal and not a conversion_error: "51" is a valid number, but the header has no way to
    // hold that size. It is neither a multiple of 16 KB nor a power of two times 1, 3, 5 or 7.
    EXPECT_THROW(model.finish_number(), refusal);
}

TEST(HeaderEditorModel, ADirtyHeaderKeepsBytes7To15AndSaysWhatItDrops)
{
    const std::string header = testing::diskdude_header;
    header_editor_model model;
    model.open(decode_ines_header(header));
    EXPECT_TRUE(model.dirty());
    model.set_flag(flag_field::vs_unisystem, true);
    model.type_number(number_field::ram, "16");
    // The VS flag and the RAM size live in bytes 7 and 8, inside the text that is kept, so the
    // built header does not change at all. The model says so through dirty_header_drops_changes.
    EXPECT_EQ(model.built_bytes(), header);
    EXPECT_TRUE(model.dirty_header_drops_changes());

    // Opening the header again discards the two dropped changes, so the next answers depend on the
    // mapper alone.
    model.open(decode_ines_header(header));
    model.type_number(number_field::mapper, "6");
    EXPECT_FALSE(model.dirty_header_drops_changes());
    // The low four bits of the mapper are in byte 6, outside the text: 6 goes into the high half
    // and the low half keeps its 1, giving 0x61.
    EXPECT_EQ(model.built_bytes().substr(6), std::string("\x61") + header.substr(7));
    // 22 is 0x16, and its high digit belongs in byte 7, which is kept, so part of this change is
    // lost.
    model.type_number(number_field::mapper, "22");
    EXPECT_TRUE(model.dirty_header_drops_changes());
}

TEST(HeaderEditorModel, AGeneratedHeaderStaysModifiedUntilSaved)
{
    header_editor_model model;
    EXPECT_EQ(model.mode(), editor_mode::none);
    // With no header open the call is accepted and has no effect, so callers need not check the
    // mode first.
    model.type_number(number_field::prg, "32");
    EXPECT_TRUE(model.built_bytes().empty());

    model.generate();
    EXPECT_EQ(model.built_bytes(), "NES\x1a" + std::string(12, '\0'));
    EXPECT_TRUE(model.modified());
    model.type_number(number_field::prg, "16");
    // Back at the generated value, the header still counts as modified, because no file holds it
    // yet.
    model.type_number(number_field::prg, "0");
    EXPECT_TRUE(model.modified());
    // Makes the current bytes the ones to compare with. From here on an undone change reads as
    // unmodified, as with an opened file.
    model.mark_saved();
    EXPECT_FALSE(model.modified());
    model.set_flag(flag_field::battery, true);
    model.set_flag(flag_field::battery, false);
    EXPECT_FALSE(model.modified());
}

TEST(HeaderEditorModel, ConversionGoesBothWaysAndStaysModifiedAgainstTheFile)
{
    const std::string header =
        make_header({.prg_kb = 128, .chr_kb = 64, .mapper = 4, .battery = true, .ines_ram_kb = 8});
    header_editor_model model;
    model.open(decode_ines_header(header));
    // Asked in iNES mode, this is about the step to NES 2.0, which can hold all that this header
    // says.
    EXPECT_TRUE(model.lost_in_conversion().empty());
    model.convert();
    EXPECT_EQ(model.mode(), editor_mode::nes2);
    EXPECT_TRUE(model.modified());
    // The 8 KB of RAM together with the battery bit become battery-backed RAM, as NES 2.0 keeps
    // the two kinds apart.
    EXPECT_EQ(decode_ines_header(model.built_bytes()).nes2.prg_nvram_bytes, 8192);

    model.type_number(number_field::submapper, "3");
    EXPECT_EQ(model.lost_in_conversion(), std::vector<std::string>{"submapper 3"});
    // Takes away the one value that iNES could not hold, so the way back gives the opened file's
    // exact bytes and the model is unmodified again.
    model.type_number(number_field::submapper, "0");
    model.convert();
    EXPECT_EQ(model.mode(), editor_mode::ines);
    EXPECT_EQ(model.built_bytes(), header);
    EXPECT_FALSE(model.modified());
}

TEST(HeaderEditorModel, FieldsTakenFromAnotherHeaderCountAgainstTheFile)
{
    const std::string file = make_header({.prg_kb = 128, .chr_kb = 128, .mapper = 4});
    const std::string entry = make_header({.prg_kb = 128,
                                           .chr_kb = 128,
                                           .mapper = 4,
                                           .battery = true,
                                           .nes2 = true,
                                           .prg_nvram_shift = 7});
    header_editor_model model;
    model.open(decode_ines_header(file));
    // Replaces the fields and the mode but not the bytes to compare with, which is the difference
    // from open(). Taking the file's own header afterwards therefore clears modified().
    model.take_fields(decode_ines_header(entry));
    EXPECT_EQ(model.mode(), editor_mode::nes2);
    EXPECT_EQ(model.built_bytes(), entry);
    EXPECT_TRUE(model.modified());
    model.take_fields(decode_ines_header(file));
    EXPECT_EQ(model.mode(), editor_mode::ines);
    EXPECT_FALSE(model.modified());
}

TEST(HeaderEditorModel, AHeaderNotReadLeavesNothingToEdit)
{
    NES_class info = decode_ines_header(make_header({.prg_kb = 32}));
    // Without the raw bytes there is nothing to build on, even though the decoded fields are still
    // filled in, so the model stays in mode none.
    info.raw_header.reset();
    header_editor_model model;
    model.open(info);
    EXPECT_EQ(model.mode(), editor_mode::none);
    EXPECT_EQ(model.mapper_name_index(), -1);
    // The change is ignored: the bytes for a save stay empty and nothing counts as modified.
    model.set_flag(flag_field::battery, true);
    EXPECT_TRUE(model.finished_bytes().empty());
    EXPECT_FALSE(model.modified());
}

} // namespace
} // namespace zeziver
