// set: the Advanced panel's fields, written into ROM headers.
#include "cli/commands.h"
#include "cli/failures.h"
#include "cli/header_files.h"
#include "cli/terminal_text.h"
#include "editor/header_editor_model.h"
#include "editor/header_writer.h"
#include "editor/integer_text.h"
#include "platform/io_error.h"
#include "platform/refusal.h"

#include <CLI/CLI.hpp>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace zeziver::cli {

namespace {

// A field given on the command line; text is what the panel's field would hold.
struct given_text {
    bool given = false;
    std::string option;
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
constexpr std::array<number_field, 4> number_fields{number_field::prg, number_field::chr,
                                                    number_field::ram, number_field::mapper};

std::vector<const given_text*> all_given(const set_options& options)
{
    std::vector<const given_text*> given;
    for (const given_text* field : {&options.signature, &options.mirroring, &options.battery,
                                    &options.trainer, &options.vs, &options.region})
        if (field->given)
            given.push_back(field);
    for (const given_text& number : options.numbers)
        if (number.given)
            given.push_back(&number);
    return given;
}

// The given numbers typed into the editor's fields, so that a bad one is refused with the
// panel's message.
void type_numbers(header_editor_model& model, const set_options& options)
{
    for (std::size_t i = 0; i < number_fields.size(); ++i)
        if (options.numbers[i].given)
            model.type_number(number_fields[i], options.numbers[i].text);
}

// The header's fields with the given ones typed over them, as in the panel.
header_editor_model edited(const NES_class& info, const set_options& options)
{
    header_editor_model model;
    model.open(info);
    if (options.signature.given)
        model.set_signature(options.signature.text);
    type_numbers(model, options);
    if (options.mirroring.given) {
        const bool four_screen = options.mirroring.text == "4";
        model.set_flag(flag_field::four_screen, four_screen);
        if (!four_screen)
            model.set_vertical(options.mirroring.text == "v");
    }
    const std::pair<const given_text*, flag_field> flags[] = {
        {&options.battery, flag_field::battery},
        {&options.trainer, flag_field::trainer},
        {&options.vs, flag_field::vs_unisystem}};
    for (const auto& [flag, field] : flags)
        if (flag->given)
            model.set_flag(field, flag->text == "on");
    if (options.region.given)
        model.set_ntsc(options.region.text == "ntsc");
    return model;
}

void check_options(const set_options& options)
{
    const std::vector<const given_text*> given = all_given(options);
    if (given.empty())
        throw usage_error("Nothing to set: give at least one field");
    // An unset shell variable gives an empty value: it must not set a field to zero.
    for (const given_text* field : given)
        if (field->text.empty())
            throw usage_error("The value of " + field->option + " is empty");
    if (options.signature.text.size() > 4)
        throw usage_error("The signature holds at most 4 characters");
    // Every number is checked before any file is touched, with the panel's message.
    header_editor_model check;
    check.generate();
    try {
        type_numbers(check, options);
        check.finished_bytes();
    } catch (const conversion_error& error) {
        throw usage_error(error.what());
    }
}

int run_set(const set_options& options)
{
    check_options(options);
    return edit_each_header(options.files, [&](const std::string& path, const NES_class& info) {
        // The iNES rebuild would overwrite the NES 2.0 mapper bits, sizes and fields.
        if (info.format == header_format::nes2)
            throw refusal("The header is NES 2.0: set writes iNES headers only");
        header_editor_model model = edited(info, options);
        const std::string built = model.finished_bytes();
        // The window keeps such changes out of a dirty header silently; here the file is
        // refused so that no asked change is lost.
        if (model.dirty_header_drops_changes())
            throw refusal("The header is dirty: clean it before setting the VS flag, the RAM "
                          "size, the region or the mapper's high digit");
        if (!model.modified()) {
            print(path_for_terminal(path) + ": unchanged\n");
            return;
        }
        write_header(path, built);
        print(path_for_terminal(path) + ": " + hex_pairs(raw_header_string(info)) + " -> " +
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
        field.option = name;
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
