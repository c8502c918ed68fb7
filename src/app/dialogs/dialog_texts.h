// Titles and filters of the window's file choosers.
#pragma once

#include <QString>

// The choosers of ROM images, headers and chip images.
inline const QString rom_file_filters =
    QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)");
// Where each chooser opens in rom_file_filters.
inline constexpr int ines_filter = 0;
inline constexpr int binary_filter = 1;

inline const QString save_ines_title = QStringLiteral("Save iNES data");
inline const QString add_games_title = QStringLiteral("Add games");
inline const QString output_folder_title = QStringLiteral("Output folder");
