// The two conversions between the core's byte strings and the window's texts.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// Header bytes and the core's texts: byte n shows as character n, and back.
QString latin1_text(std::string_view bytes);
std::string latin1_bytes(const QString& text);
// The same for reading only: a control byte other than a line break, a tab or zero shows as
// the symbol a PC draws for it (1Ah as an arrow), where a font draws an empty box or nothing.
QString visible_bytes_text(std::string_view bytes);

// A raw file name or path as the system's file-name codec shows it.
QString file_name_text(const std::string& name);
// The raw bytes of a file name or path the user chose.
std::string file_name_bytes(const QString& name);
