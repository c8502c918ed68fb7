// The Advanced panel's NES 2.0 section: the fields only NES 2.0 headers carry, shown below
// the iNES fields while the panel edits a NES 2.0 header.
#pragma once

#include "editor/nes2_record.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;

class nes2_section : public QFrame {
    Q_OBJECT

  public:
    static constexpr int section_height = 78;

    explicit nes2_section(QWidget* parent);

    // Shows the fields; the number edits run changed() as a user's typing would, the
    // selectors run nothing.
    void fill(const zeziver::nes2_info& info);
    // Reads the fields back, putting an empty or too large number right in its edit first;
    // throws conversion_error for a number that is none.
    zeziver::nes2_info read();

  signals:
    // A field changed, by the user or by fill().
    void changed();

  private:
    void create_controls();
    void connect_controls();
    // The VS selectors for a VS System, the extended type for an extended console.
    void show_console_details();

    QLineEdit* submapper_edit;
    QComboBox* console_selector;
    QComboBox* timing_selector;
    QLabel* vs_ppu_caption;
    QComboBox* vs_ppu_selector;
    QLabel* vs_hardware_caption;
    QComboBox* vs_hardware_selector;
    QLabel* extended_caption;
    QComboBox* extended_selector;
    QComboBox* prg_ram_selector;
    QComboBox* prg_nvram_selector;
    QComboBox* chr_ram_selector;
    QComboBox* chr_nvram_selector;
    QComboBox* misc_roms_selector;
    QLineEdit* expansion_edit;
};
