// iNES header decoding with the dirty-header rule.
#include "header/ines_header.h"

#include "platform/checked_file.h"
#include "platform/io_error.h"

namespace zeziver {

namespace {

char shown_character(unsigned char byte)
{
    return byte == 0 ? '.' : static_cast<char>(byte);
}

} // namespace

void decode_ines_header(const unsigned char* bytes, int count, NES_class& record)
{
    record = NES_class{};
    auto byte = [&](int index) {
        if (index >= count)
            throw io_error(read_beyond_end);
        return bytes[index];
    };
    for (int i = 0; i < 4; ++i)
        record.signature += shown_character(byte(i));
    record.raw_header = record.signature;

    const unsigned char prg = byte(4);
    record.raw_header += static_cast<char>(prg);
    record.prg_kb = prg * prg_unit_kb;

    const unsigned char chr = byte(5);
    record.raw_header += static_cast<char>(chr);
    record.chr_kb = chr * chr_unit_kb;

    const unsigned char flags6 = byte(6);
    record.raw_header += static_cast<char>(flags6);
    record.mirroring = (flags6 & 0x01) ? "Vertical" : "Horizontal";
    record.battery = flags6 & 0x02;
    record.trainer = flags6 & 0x04;
    record.four_screen = flags6 & 0x08;
    record.mapper = flags6 >> 4;

    const unsigned char flags7 = byte(7);
    record.raw_header += static_cast<char>(flags7);
    record.vs_unisystem = flags7 & 0x01;
    if (flags7 & 0x0E)
        record.dirty = true;
    record.mapper |= flags7 & 0xF0;

    const unsigned char ram = byte(8);
    record.raw_header += static_cast<char>(ram);
    record.ram_kb = ram * 8;

    const unsigned char flags9 = byte(9);
    record.raw_header += static_cast<char>(flags9);
    record.ntsc = !(flags9 & 0x01);
    if (flags9 & 0xFE)
        record.dirty = true;

    for (int i = 10; i < header_size; ++i) {
        const unsigned char value = byte(i);
        record.raw_header += static_cast<char>(value);
        if (value != 0)
            record.dirty = true;
    }

    if (record.dirty) {
        record.signature += ' ';
        for (int i = 7; i < header_size; ++i)
            record.signature += shown_character(bytes[i]);
        record.ram_kb = 0;
        record.ntsc = true;
    }
}

void read_ines_header(const std::string& path, NES_class& record, std::string& rom_file)
{
    rom_file = path;
    record = NES_class{};
    checked_file file = checked_file::open_existing(path);
    unsigned char bytes[header_size];
    const auto count = static_cast<int>(file.read_some(bytes, sizeof bytes));
    decode_ines_header(bytes, count, record);
    file.close();
}

} // namespace zeziver
