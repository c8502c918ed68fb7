// Titles and filters of the window's file choosers.
#pragma once

#include <QCoreApplication>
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

// The question the save dialog asks before it replaces a file, asked in the same words (and
// translation) where a name was typed or dropped instead.
inline QString replace_question(const QString& name)
{
    return QCoreApplication::translate("QFileDialog",
                                       "%1 already exists.\nDo you want to replace it?")
        .arg(name);
}
