// The Multi panel: the game list, the chips with their fill maps, and the multigame build.
#pragma once

#include "app/panels/multi/multi_state.h"
#include "app/widgets/control_look.h"
#include "tools/multigame_fit.h"

#include <string>
#include <vector>

struct app_state;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class clickable_label;
class error_guard;
class game_list_box;
class game_list_model;
class panel_host;

class multi_panel : public group_box {
    Q_OBJECT

  public:
    multi_panel(QWidget* window, app_state& shared, const error_guard& guard, panel_host& host);

    // Opens the panel on an empty game list.
    void open();

    multi_state state;

  private:
    void create_controls();
    void connect_controls();
    // X: the panel closed.
    void SpeedButton26Click();
    // "+": games chosen and added.
    void SpeedButton27Click();
    // "-": the selected game removed.
    void SpeedButton28Click();
    // "+" and files dropped on the list: the games added in their order, as far as they fit.
    void add_game_files(const std::vector<std::string>& paths);
    // "up": the selected game one place up.
    void SpeedButton13Click();
    // "dn": the selected game one place down.
    void SpeedButton8Click();
    // A click or key in the game list: the game selected there shows in the maps.
    void ListBox2Click();
    // The pointer over the game list: the game under it named in full in a tooltip.
    void ListBox2MouseMove(const QPoint& at);
    // "CHR ROM" ticked or unticked: whether the build writes the CHR image.
    void CheckBox7Click();
    // "Auto ROM choose" ticked or unticked: the chips fitted again.
    void CheckBox8Click();
    // A PRG chip picked: the PRG chip and map follow it.
    void ComboBox2Change();
    // A CHR chip picked: the CHR chip and map follow it.
    void ComboBox3Change();
    // The output's "...": the folder the images go into chosen, and listed in the browser.
    void SpeedButton19Click();
    // "Make multigame ROM": the images written into the output folder.
    void SpeedButton18Click();
    // "Playable ROM" ticked or unticked: the chips fitted again around the menu.
    void PlayableBoxClick();
    // The menu's title typed.
    void TitleEditChange();
    // The selected game's name in the menu typed.
    void NameEditChange();
    // Play: the ROM just built opened in the desktop's player.
    void PlayButtonClick();
    // The name edit from the selected game.
    void show_selected_name();
    // Fits the chips, shows their rows, reads the games and paints the maps the change asks for.
    void refresh(zeziver::multigame_change change);
    // The list view from the game list and its selection.
    void show_game_list();
    // "-" and the build button after the list changed.
    void enable_after_edit();
    void enable_build();

    app_state& shared_;
    const error_guard& guard_;
    panel_host& host_;

    game_list_model* games_;
    game_list_box* game_list;
    QCheckBox* auto_chip_box;
    clickable_label* auto_chip_caption;
    QToolButton* add_button;
    QToolButton* remove_button;
    QToolButton* up_button;
    QToolButton* down_button;
    QComboBox* prg_chip_selector;
    QCheckBox* chr_image_box;
    clickable_label* chr_image_caption;
    QComboBox* chr_chip_selector;
    QLabel* prg_fill_map;
    QLabel* chr_fill_map;
    QProgressBar* progress_bar;
    QLineEdit* output_folder_edit;
    QToolButton* folder_button;
    QToolButton* build_button;
    QToolButton* close_button;
    QCheckBox* playable_box;
    clickable_label* playable_caption;
    QLineEdit* title_edit;
    QLineEdit* name_edit;
    QToolButton* play_button;
    std::string built_rom_; // the playable ROM of the last build; empty for none
};
