// The Advanced panel's NES 2.0 section: the fields only NES 2.0 headers carry, shown below
// the iNES fields while the panel edits a NES 2.0 header.
#pragma once

#include "editor/header_editor_model.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;

class nes2_section : public QFrame {
    Q_OBJECT

  public:
    static constexpr int section_height = 78;

    explicit nes2_section(QWidget* parent);

    // Shows the model's NES 2.0 fields; showing raises none of the signals below.
    void show_fields(const zeziver::header_editor_model& model);
    // The choices of the selectors.
    zeziver::nes2_info choices() const;

  signals:
    // The user typed into the submapper or expansion field, or left it.
    void number_edited(zeziver::number_field field, const QString& text);
    void number_left();
    // The user chose in a selector.
    void choices_changed();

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
