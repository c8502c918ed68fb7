// set: the Advanced panel's fields, written into ROM headers.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/header_files.h"
#include "cli/terminal_text.h"
#include "editor/header_fields.h"
#include "editor/header_record.h"
#include "editor/header_writer.h"
#include "editor/hex_text.h"
#include "editor/integer_text.h"
#include "platform/io_error.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace zeziver::cli {

namespace {

// A field given on the command line; text is what the panel's field would hold.
struct given_text {
    bool given = false;
    std::string text;
};

struct set_options {
    std::vector<std::string> files;
    given_text signature;
    // PRG, CHR, RAM, Mapper: the panel's number fields in the order it reads them.
    std::array<given_text, 4> numbers;
    given_text mirroring;
    given_text battery;
    given_text trainer;
    given_text vs;
    given_text region;
};

constexpr std::size_t prg_field = 0;
constexpr std::size_t chr_field = 1;
constexpr std::size_t ram_field = 2;
constexpr std::size_t mapper_field = 3;

bool any_given(const set_options& options)
{
    bool any = options.signature.given || options.mirroring.given || options.battery.given ||
               options.trainer.given || options.vs.given || options.region.given;
    for (const given_text& number : options.numbers)
        any = any || number.given;
    return any;
}

// The fields as the panel opens on the header, with the given ones typed over them.
header_fields edited_fields(const NES_class& info, const set_options& options)
{
    header_fields fields;
    fields.signature =
        options.signature.given ? options.signature.text : info.signature.substr(0, 4);
    number_field_texts texts{std::to_string(info.prg_kb), std::to_string(info.chr_kb),
                             std::to_string(info.ram_kb), std::to_string(info.mapper)};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (options.numbers[i].given)
            texts[i] = options.numbers[i].text;
    const auto numbers = normalise_fields(texts);
    fields.prg_kb = numbers[prg_field].value;
    fields.chr_kb = numbers[chr_field].value;
    fields.ram_kb = numbers[ram_field].value;
    fields.mapper = numbers[mapper_field].value;

    fields.vertical = info.mirroring == "Vertical";
    fields.four_screen = info.four_screen;
    if (options.mirroring.given) {
        fields.four_screen = options.mirroring.text == "4";
        if (!fields.four_screen)
            fields.vertical = options.mirroring.text == "v";
    }
    const auto on = [](const given_text& flag, bool current) {
        return flag.given ? flag.text == "on" : current;
    };
    fields.battery = on(options.battery, info.battery);
    fields.trainer = on(options.trainer, info.trainer);
    fields.vs_unisystem = on(options.vs, info.vs_unisystem);
    fields.ntsc = options.region.given ? options.region.text == "ntsc" : info.ntsc;
    return fields;
}

// A dirty header keeps bytes 7 to 15 as they are, so these fields cannot reach it; the
// window drops them silently, here the file is refused so that no asked change is lost.
void refuse_lost_fields(const NES_class& info, const header_fields& fields,
                        const set_options& options)
{
    const bool mapper_high_changes = (fields.mapper & 0xF0) != (info.mapper & 0xF0);
    if (options.vs.given || options.region.given || options.numbers[ram_field].given ||
        mapper_high_changes)
        throw std::runtime_error("The header is dirty: clean it before setting the VS flag, the "
                                 "RAM size, the region or the mapper's high digit");
}

int run_set(const set_options& options)
{
    if (!any_given(options))
        throw usage_error("Nothing to set: give at least one field");
    if (options.signature.text.size() > 4)
        throw usage_error("The signature holds at most 4 characters");
    // Every number is checked before any file is touched, with the panel's message.
    number_field_texts typed;
    for (std::size_t i = 0; i < typed.size(); ++i)
        typed[i] = options.numbers[i].given ? options.numbers[i].text : "0";
    try {
        normalise_fields(typed);
    } catch (const conversion_error& error) {
        throw usage_error(error.what());
    }

    return edit_each_header(options.files, [&](const std::string& path, const NES_class& info) {
        // The iNES rebuild would overwrite the NES 2.0 mapper bits, sizes and fields.
        if (info.format == header_format::nes2)
            throw std::runtime_error("The header is NES 2.0: set writes iNES headers only");
        const header_fields fields = edited_fields(info, options);
        if (info.dirty)
            refuse_lost_fields(info, fields, options);
        const std::string built =
            full_record(build_header(fields, bytes_to_hex(info.raw_header), info.dirty)).bytes;
        if (!header_modified(built, info.raw_header)) {
            print(path_for_terminal(path) + ": unchanged\n");
            return;
        }
        write_header(path, built);
        print(path_for_terminal(path) + ": " + hex_pairs(info.raw_header) + " -> " +
              hex_pairs(built) + "\n");
    });
}

} // namespace

void add_set_command(CLI::App& program, command_action& action)
{
    auto options = std::make_shared<set_options>();
    CLI::App* command = program.add_subcommand(
        "set", "Set header fields as the Advanced panel does and write the header into each "
               "file. Numbers may be written in hexadecimal as $FF; sizes are rounded down to "
               "their units (16 KB PRG, 8 KB CHR and RAM) and values above a field's limit "
               "become the limit. Prints the 16 header bytes before and after.");
    command->add_option("FILE", options->files, "ROM files")->required();
    const auto text_option = [command](const char* name, given_text& field, const char* help) {
        return command->add_option_function<std::string>(
            name,
            [&field](const std::string& text) {
                field.given = true;
                field.text = text;
            },
            help);
    };
    const auto switch_option = [&](const char* name, given_text& field, const char* help) {
        text_option(name, field, help)->check(CLI::IsMember({"on", "off"}));
    };
    text_option("--signature", options->signature,
                "Bytes 0-3, up to 4 characters; missing ones become zero bytes");
    text_option("--prg-kb", options->numbers[prg_field], "PRG ROM size in KB (up to 4095)");
    text_option("--chr-kb", options->numbers[chr_field], "CHR ROM size in KB, 0 for CHR RAM");
    text_option("--ram-kb", options->numbers[ram_field], "PRG RAM size in KB (up to 2047)");
    text_option("--mapper", options->numbers[mapper_field], "Mapper number (up to 255)");
    text_option("--mirroring", options->mirroring,
                "h: horizontal, v: vertical, 4: four-screen VRAM")
        ->check(CLI::IsMember({"h", "v", "4"}));
    switch_option("--battery", options->battery, "Battery-backed RAM: on or off");
    switch_option("--trainer", options->trainer,
                  "The 512-byte trainer flag: on or off (no data is moved)");
    switch_option("--vs", options->vs, "VS Unisystem cartridge: on or off");
    text_option("--region", options->region, "ntsc or pal")->check(CLI::IsMember({"ntsc", "pal"}));
    command->callback([&action, options] { action = [options] { return run_set(*options); }; });
}

} // namespace zeziver::cli
