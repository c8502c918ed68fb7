// The display names of mapper numbers 0 to 255.
#include "header/mapper_names.h"

namespace zeziver {

// Display names indexed directly by mapper number, so an entry's position is its key: inserting or
// removing a line shifts every later name, and the number at the end of each line must match its
// place. Numbers without a description hold "No Info" to keep the places filled. Too many entries
// would not compile, but too few would leave empty names at the end without an error. The table
// checks no index itself; nes2_summary_text compares the mapper with mapper_count first. There
// mapper 7 reads "Mapper: 7 AOROM - PRG/32K, Name Table Select". The views point at string
// literals, which last for the whole run.
const std::array<std::string_view, mapper_count> mapper_names = {{
    "NROM - (No Mapper)",                                   // 0
    "MMC1 - PRG/32K/16K, VROM/8K/4K, NT",                   // 1
    "UNROM - PRG/16K",                                      // 2
    "CNROM - VROM/8K",                                      // 3
    "MMC3 - PRG/8K, VROM/2K/1K, VT, SRAM, IRQ",             // 4
    "MMC5 - BANKING, IRQ, SOUND, VIDEO, MULTIPLY, etc.",    // 5
    "FFE F4xxx - PRG/16K, VROM/8K, NT, IRQ",                // 6
    "AOROM - PRG/32K, Name Table Select",                   // 7
    "FFE F3xxx - PRG/32K, VROM/8K, NT, IRQ",                // 8
    "MMC2 - PRG/24K/8K, VROM/4K, NT, LATCH",                // 9
    "MMC4 - PRG/16K, VROM/4K, NT, LATCH",                   // 10
    "Color Dreams - PRG/32K, VROM/8K",                      // 11
    "FFE F6xxx - Not specified, NT, IRQ",                   // 12
    "CPROM - 16K VRAM",                                     // 13
    "100-in-1 switch",                                      // 14
    "X-in-1 - PRG/32K/16K, NT",                             // 15
    "Bandai - PRG/16K, VROM/1K, IRQ, EPROM",                // 16
    "FFE F8xxx - PRG/8K, VROM/1K, NT, IRQ",                 // 17
    "Jaleco SS8806 - PRG/8K, VROM/1K, NT, IRQ, EXT",        // 18
    "Namcot 106 - PRG/8K, VROM/1K/VRAM, IRQ, SOUND",        // 19
    "Disk System - PRG RAM, BIOS, DISK, IRQ, SOUND",        // 20
    "Konami VRC4A/VRC4C - PRG/8K, VROM/1K, NT, IRQ",        // 21
    "Konami VRC2A - PRG/8K, VROM/1K, NT",                   // 22
    "Konami VRC2B/VRC4E - PRG/8K, VROM/1K, NT, (IRQ)",      // 23
    "Konami VRC6A - PRG/16K/8K, VROM/1K, NT, IRQ, SOUND",   // 24
    "Konami VRC4B/VRC4D - PRG/8K, VROM/1K, NT, IRQ",        // 25
    "Konami VRC6B - PRG/16K/8K, VROM/1K, NT, IRQ, SOUND",   // 26
    "No Info",                                              // 27
    "No Info",                                              // 28
    "No Info",                                              // 29
    "No Info",                                              // 30
    "No Info",                                              // 31
    "Irem G-101 - PRG/8K, VROM/1K, NT",                     // 32
    "Taito TC0190/TC0350 - PRG/8K, VROM/1K/2K, NT, IRQ",    // 33
    "Nina-1 - PRG/32K, VROM/4K",                            // 34
    "No Info",                                              // 35
    "No Info",                                              // 36
    "No Info",                                              // 37
    "No Info",                                              // 38
    "No Info",                                              // 39
    "FDS-Port - Lost Levels",                               // 40
    "Caltron 6-in-1",                                       // 41
    "FDS-Port - Mario Baby",                                // 42
    "X-in-1",                                               // 43
    "7-in-1 MMC3 Port A001h",                               // 44
    "X-in-1 MMC3 Port 6000hx4",                             // 45
    "15-in-1 Color Dreams",                                 // 46
    "2-in-1 MMC3 Port 6000h",                               // 47
    "Taito TC190V",                                         // 48
    "4-in-1 MMC3 Port 6xxxh",                               // 49
    "FDS-Port - Alt. Levels",                               // 50
    "11-in-1",                                              // 51
    "7-in-1 MMC3 Port 6800h with SRAM",                     // 52
    "No Info",                                              // 53
    "No Info",                                              // 54
    "No Info",                                              // 55
    "Pirate SMB3",                                          // 56
    "6-in-1",                                               // 57
    "X-in-1",                                               // 58
    "No Info",                                              // 59
    "No Info",                                              // 60
    "20-in-1",                                              // 61
    "X-in-1",                                               // 62
    "No Info",                                              // 63
    "Tengen RAMBO-1 - PRG/8K, VROM/2K/1K, NT",              // 64
    "Irem H-3001 - PRG/8K, VROM/1K, NT, IRQ",               // 65
    "GNROM - PRG/32K, VROM/8K",                             // 66
    "Sunsoft3 - PRG/16K, VROM/2K, IRQ",                     // 67
    "Sunsoft4 - PRG/16K, VROM/2K, NT-VROM",                 // 68
    "Sunsoft5 FME-7 - PRG/8K, VROM/1K, NT ctrl, SRAM, IRQ", // 69
    "Bandai - PRG/16K, VROM/8K, NT",                        // 70
    "Camerica - PRG/16K",                                   // 71
    "Jaleco Early '0 - PRG-LO, VROM/8K",                    // 72
    "Konami VRC3 - PRG/16K, IRQ",                           // 73
    "Whatever MMC3-style",                                  // 74
    "Jaleco SS8805/Konami VRC1 - PRG/8K, VROM/4K",          // 75
    "Namco 109 - PRG/8K, VROM/2K",                          // 76
    "Irem - PRG/32K, VROM/2K, VRAM 6K+2K",                  // 77
    "Irem 74HC161/32 - PRG/16K, VROM/8K",                   // 78
    "AVE Nina-3 - VROM/8K",                                 // 79
    "Taito X-005 - PRG/8K, VROM/2K/1K, NT",                 // 80
    "AVE Nina-6",                                           // 81
    "Taito X1-17 - PRG/8K, VROM/2K/1K",                     // 82
    "Cony Mapper",                                          // 83
    "PasoFami Mapper",                                      // 84
    "Konami VRC7A/B - PRG/16K/8K, VROM/1K, NT, IRQ, SOUND", // 85
    "Jaleco Early '2 - PRG/32K, VROM/8K",                   // 86
    "Jaleco/Konami 16K VROM - VROM/8K",                     // 87
    "Namco 118",                                            // 88
    "Sunsoft Early - PRG/16K, VROM/8K",                     // 89
    "Pirate MMC5-style",                                    // 90
    "HK-SF3 - PRG/8K, VROM/2K, IRQ",                        // 91
    "Jaleco Early '1 - PRG-HI, VROM/8K",                    // 92
    "74161/32 - PRG/16K",                                   // 93
    "74161/32 - PRG/16K",                                   // 94
    "Namcot MMC3-Style",                                    // 95
    "74161/32",                                             // 96
    "Irem - PRG HI",                                        // 97
    "No Info",                                              // 98
    "VS Unisystem Port 4016h - VROM/8K",                    // 99
    "Whatever",                                             // 100
    "No Info",                                              // 101
    "No Info",                                              // 102
    "No Info",                                              // 103
    "No Info",                                              // 104
    "X-in-1 MMC1",                                          // 105
    "No Info",                                              // 106
    "No Info",                                              // 107
    "No Info",                                              // 108
    "No Info",                                              // 109
    "No Info",                                              // 110
    "No Info",                                              // 111
    "Asder - PRG/8K, VROM/2K/1K",                           // 112
    "Sachen/Hacker/Nina",                                   // 113
    "Super Games",                                          // 114
    "MMC3 Cart Saint",                                      // 115
    "Whatever",                                             // 116
    "Future",                                               // 117
    "MMC3 with different Name Tables",                      // 118
    "MMC3 TQROM with VROM+VRAM Pattern Tables",             // 119
    "No Info",                                              // 120
    "No Info",                                              // 121
    "Whatever",                                             // 122
    "No Info",                                              // 123
    "No Info",                                              // 124
    "No Info",                                              // 125
    "No Info",                                              // 126
    "No Info",                                              // 127
    "No Info",                                              // 128
    "No Info",                                              // 129
    "No Info",                                              // 130
    "No Info",                                              // 131
    "No Info",                                              // 132
    "Sachen",                                               // 133
    "No Info",                                              // 134
    "No Info",                                              // 135
    "No Info",                                              // 136
    "No Info",                                              // 137
    "No Info",                                              // 138
    "No Info",                                              // 139
    "No Info",                                              // 140
    "No Info",                                              // 141
    "No Info",                                              // 142
    "No Info",                                              // 143
    "No Info",                                              // 144
    "No Info",                                              // 145
    "No Info",                                              // 146
    "No Info",                                              // 147
    "No Info",                                              // 148
    "No Info",                                              // 149
    "No Info",                                              // 150
    "VS Unisystem - PRG/8K, VROM/4K",                       // 151
    "Whatever",                                             // 152
    "No Info",                                              // 153
    "No Info",                                              // 154
    "No Info",                                              // 155
    "No Info",                                              // 156
    "No Info",                                              // 157
    "No Info",                                              // 158
    "No Info",                                              // 159
    "Same as '90",                                          // 160
    "Same as '1",                                           // 161
    "No Info",                                              // 162
    "No Info",                                              // 163
    "No Info",                                              // 164
    "No Info",                                              // 165
    "No Info",                                              // 166
    "No Info",                                              // 167
    "No Info",                                              // 168
    "No Info",                                              // 169
    "No Info",                                              // 170
    "No Info",                                              // 171
    "No Info",                                              // 172
    "No Info",                                              // 173
    "No Info",                                              // 174
    "No Info",                                              // 175
    "No Info",                                              // 176
    "No Info",                                              // 177
    "No Info",                                              // 178
    "No Info",                                              // 179
    "Nihon Bussan - PRG HI",                                // 180
    "No Info",                                              // 181
    "Same as '114",                                         // 182
    "No Info",                                              // 183
    "Sunsoft - VROM/4K",                                    // 184
    "VROM-disable",                                         // 185
    "No Info",                                              // 186
    "No Info",                                              // 187
    "UNROM-reversed",                                       // 188
    "MMC3 Variant",                                         // 189
    "No Info",                                              // 190
    "No Info",                                              // 191
    "No Info",                                              // 192
    "No Info",                                              // 193
    "No Info",                                              // 194
    "No Info",                                              // 195
    "No Info",                                              // 196
    "No Info",                                              // 197
    "No Info",                                              // 198
    "No Info",                                              // 199
    "No Info",                                              // 200
    "No Info",                                              // 201
    "No Info",                                              // 202
    "No Info",                                              // 203
    "No Info",                                              // 204
    "No Info",                                              // 205
    "No Info",                                              // 206
    "No Info",                                              // 207
    "No Info",                                              // 208
    "No Info",                                              // 209
    "No Info",                                              // 210
    "No Info",                                              // 211
    "No Info",                                              // 212
    "No Info",                                              // 213
    "No Info",                                              // 214
    "No Info",                                              // 215
    "No Info",                                              // 216
    "No Info",                                              // 217
    "No Info",                                              // 218
    "No Info",                                              // 219
    "No Info",                                              // 220
    "No Info",                                              // 221
    "Dragon Ninja",                                         // 222
    "No Info",                                              // 223
    "No Info",                                              // 224
    "X-in-1",                                               // 225
    "X-in-1",                                               // 226
    "X-in-1",                                               // 227
    "X-in-1 Homebrewn",                                     // 228
    "31-in-1",                                              // 229
    "X-in-1 plus Contra",                                   // 230
    "20-in-1",                                              // 231
    "4-in-1 Quattro Camerica",                              // 232
    "X-in-1 plus Reset",                                    // 233
    "Maxi-15",                                              // 234
    "No Info",                                              // 235
    "No Info",                                              // 236
    "No Info",                                              // 237
    "No Info",                                              // 238
    "No Info",                                              // 239
    "C&E/Supertone - PRG/32K, VROM/8K",                     // 240
    "X-in-1 Education",                                     // 241
    "Waixing - PRG/32K, NT",                                // 242
    "Sachen Poker - PRG/32K, VROM/8K",                      // 243
    "C&E - PRG/32K, VROM/8K",                               // 244
    "No Info (seems to be some sort of MMC3 variant)",      // 245
    "C&E - PRG/8K, VROM/2K, SRAM",                          // 246
    "No Info",                                              // 247
    "No Info",                                              // 248
    "No Info",                                              // 249
    "No Info",                                              // 250
    "No Info",                                              // 251
    "No Info",                                              // 252
    "No Info",                                              // 253
    "No Info",                                              // 254
    "X-in-1 - (Same as '225)",                              // 255
}};

} // namespace zeziver
