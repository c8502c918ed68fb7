// Summary text of a decoded header.
#include "header/header_summary.h"

namespace zeziver {

std::string header_summary_text(const NES_class& record)
{
    std::string text;
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    auto units = [](int kb, int unit) {
        return std::to_string(kb) + "Kb (" + std::to_string(kb / unit) + "x" +
               std::to_string(unit) + "kb)";
    };
    auto yes_or_na = [](bool value) { return value ? "YES" : "N/A"; };

    line("HDR: " + record.signature);
    if (record.vs_unisystem)
        line("VS Unisystem");
    line("Mapper: " + std::to_string(record.mapper));
    line("Mirroring: " + record.mirroring);
    line("PRG: " + units(record.prg_kb, prg_unit_kb));
    line(record.chr_kb != 0 ? "CHR: " + units(record.chr_kb, chr_unit_kb) : "CHR: Static RAM");
    if (record.ram_kb > 0)
        line("RAM: " + units(record.ram_kb, 8));
    line(std::string("Battery: ") + yes_or_na(record.battery));
    line(std::string("Trainer: ") + (record.trainer ? "Installed" : "N/A"));
    line(std::string("4 Scr VRAM: ") + yes_or_na(record.four_screen));
    line(std::string("Region: ") + (record.ntsc ? "NTSC" : "PAL"));
    return text;
}

} // namespace zeziver
