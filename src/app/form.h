// TForm1: the program's one window. Every panel adds its controls and handlers in its own
// section below, each built in its own source file.
#pragma once

#include "app/app_state.h"
#include "app/dialogs.h"
#include "app/error_guard.h"
#include "about/tank.h"
#include "editor/header_fields.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class file_list_view;
class folder_list_model;
class group_box;
class click_label;
class radio_group;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // ui answers the message box and the file dialogs; nullptr means the real ones.
    explicit TForm1(dialogs* ui = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    app_state state;

    // ---- Main window (form.cpp) ----
    QLabel* Label1 = nullptr;
    QFrame* Panel3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SplitButton = nullptr;
    QToolButton* SpliceButton = nullptr;
    QToolButton* MultiButton = nullptr;
    QToolButton* DelButton = nullptr;
    QToolButton* AboutButton = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* DiskBox = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    file_list_view* ListBox1 = nullptr;
    group_box* AdvancedBox = nullptr;
    group_box* Split_box = nullptr;
    group_box* SpliceBox = nullptr;
    group_box* MultiBox = nullptr;
    group_box* AboutBox = nullptr;

    void FormCreate();
    void FormResize();
    void FormShow();

    // The message box and file dialogs of the window.
    dialogs& ui() { return *ui_; }
    // Runs a handler entered from Qt on the one error road; returns whether it ran to its end.
    template <typename Handler> bool guarded(Handler&& handler)
    {
        return run_guarded(*ui_, std::forward<Handler>(handler));
    }
    // Connects a signal to a handler without arguments, run guarded.
    template <typename Sender, typename Signal>
    void connect_guarded(Sender* sender, Signal signal, void (TForm1::*handler)())
    {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    }

    // Opening a tool panel: centres it over the list, disables the list, the drive selector,
    // Delete, Split, Splice, Multi, About and Advanced, shows it and gives it the focus.
    void open_tool_panel(QWidget* box);
    // Closing it: hides it, enables what opening disabled, sets Delete and Split by
    // update_file_buttons and gives the list the focus.
    void close_tool_panel(QWidget* box);
    // Places a tool panel in the middle of the file list.
    void centre_over_list(QWidget* box);

    // ---- Folder browser (browser.cpp) ----
    // Refills the list from the current folder under the filter; selecting is the caller's.
    void list_current_folder();
    // Label4 := the current folder, shortened to Label4's width less the drive selector.
    void show_current_path();
    // Label4 := the current folder, shortened to width pixels.
    void show_current_path(int width);
    // Shows a folder after a tool changed it: Label4, the list refilled, entry 0 selected.
    void refresh_browser();
    // Delete and Split buttons for the selected entry.
    void update_file_buttons();
    // The list's selected row, -1 when none.
    int selected_index() const;
    // Selects a row; -1 or a row past the end selects nothing.
    void select_entry(int row);
    // Raw name of the selected entry; empty when none is selected.
    std::string selected_entry() const;
    // Path of the selected entry (the listed folder joined with its name); empty when none.
    std::string selected_path() const;
    int entry_count() const;
    // Raw name of entry row.
    const std::string& entry(int row) const;

    void ListBox1DblClick();
    void SpeedButton2Click();
    void SpeedButton7Click();
    void DiskBoxChange();
    void CheckBox1Click();
    void DelButtonClick();
    void ListBox1MouseDown();

    // ---- Header summary (header_summary_panel.cpp) ----
    // Virtual key codes the list's key handling knows.
    static constexpr int key_backspace = 8;
    static constexpr int key_enter = 13;
    static constexpr int key_backslash = 0xDC;
    // Refreshes nes_info, rom_file, Label3, Clear, Split and Delete for the selection; key
    // is a virtual key code (0: none), shift the modifiers held with it.
    void show_header_summary(int key, Qt::KeyboardModifiers shift);
    void ListBox1KeyDown();
    void connect_header_summary_controls();

    // ---- Borderless frame (window_frame.cpp) ----
    void create_frame_controls();
    void connect_frame_controls();
    void Label1MouseDown(const QPoint& at);
    void Label1MouseMove(const QPoint& at);
    void Label1MouseUp();
    // Moves the window, snapping it to the work area's edges unless it is maximized.
    void move_window_snapped(const QPoint& corner);
    void SpeedButton1Click();
    void SpeedButton3Click();

    // ---- Advanced header panel (advanced_panel.cpp) ----
    QLabel* Label19 = nullptr;
    QLineEdit* hex_box = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* full_box = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* hdr_box = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* prg_box = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* chr_box = nullptr;
    QLabel* Label14 = nullptr;
    QLineEdit* ram_box = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* mapp_box = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    click_label* Label12 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    click_label* Label11 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    click_label* Label10 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    click_label* Label9 = nullptr;
    radio_group* RadioGroup1 = nullptr;
    radio_group* RadioGroup2 = nullptr;
    QLabel* Label20 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QToolButton* SpeedButton11 = nullptr;

    void create_advanced_controls();
    void connect_advanced_controls();
    // Opens the panel on the header read last, discarding edits.
    void SpeedButton4Click();
    // Rebuilds the header from the fields; runs on every change of a field.
    void hdr_boxChange();
    void Label9Click();
    void Label10Click();
    void Label11Click();
    void Label12Click();
    void SpeedButton11Click();
    // Save, Reload, Generate, the panel's Clear and the information panel's Clear.
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton12Click();
    void SpeedButton6Click();
    void SpeedButton5Click();
    // Helpers of the panel.
    void clear_advanced_fields();
    // Fills the records from the header bytes and the fields from info; every field set
    // runs the rebuild.
    void fill_advanced_fields(const zeziver::NES_class& info, const std::string& header_bytes);
    zeziver::header_fields read_header_fields() const;
    // The Modified mark and Save for a rebuilt or saved header.
    void show_modified(bool modified);
    void save_header_in_place(const std::string& header_bytes);
    void save_new_header_file(const std::string& header_bytes);
    // Cleans the header of a file and refreshes the summary; the list comes back only when
    // the Advanced panel is not open.
    void clear_rom_header(const std::string& path);

    // ---- Split panel (split_panel.cpp) ----
    class QLabel* Label16 = nullptr;
    class QComboBox* PRT = nullptr;
    class QLabel* Label22 = nullptr;
    class QLabel* Label17 = nullptr;
    class QComboBox* CRT = nullptr;
    class QLabel* Label23 = nullptr;
    class QLabel* Label21 = nullptr;
    class QProgressBar* ProgressBar1 = nullptr;
    class QLineEdit* Edit1 = nullptr;
    class QToolButton* SpeedButton16 = nullptr;
    class QCheckBox* CheckBox6 = nullptr;
    class clickable_label* Label18 = nullptr;
    class QToolButton* SpeedButton14 = nullptr;
    class QToolButton* SpeedButton17 = nullptr;
    void create_split_controls();
    void connect_split_controls();
    void SplitButonClick();
    void PRTChange();
    void SpeedButton16Click();
    void Label18Click();
    void SpeedButton14Click();
    void SpeedButton17Click();

    // ---- Splice panel (splice_panel.cpp) ----
    class QLabel* Label33 = nullptr;
    class QLineEdit* Edit4 = nullptr;
    class QToolButton* SpeedButton23 = nullptr;
    class QLabel* Label30 = nullptr;
    class QLineEdit* Edit5 = nullptr;
    class QToolButton* SpeedButton24 = nullptr;
    class QLabel* Label31 = nullptr;
    class QLineEdit* Edit6 = nullptr;
    class QToolButton* SpeedButton25 = nullptr;
    class QLabel* Label32 = nullptr;
    class QProgressBar* ProgressBar3 = nullptr;
    class QLineEdit* Edit3 = nullptr;
    class QToolButton* SpeedButton21 = nullptr;
    class QToolButton* SpeedButton20 = nullptr;
    class QToolButton* SpeedButton22 = nullptr;
    void create_splice_controls();
    void connect_splice_controls();
    void SpliceButtonClick();
    void SpeedButton23Click();
    void SpeedButton24Click();
    void SpeedButton25Click();
    void SpeedButton21Click();
    void Edit4Change();
    void SpeedButton20Click();
    void SpeedButton22Click();

    // ---- Multi panel (multi_panel.cpp) ----
    QLabel* Label5 = nullptr;
    class game_list_box* ListBox2 = nullptr;
    QToolButton* SpeedButton27 = nullptr; // "+"
    QToolButton* SpeedButton28 = nullptr; // "-"
    QToolButton* SpeedButton13 = nullptr; // "up"
    QToolButton* SpeedButton8 = nullptr;  // "dn"
    QCheckBox* CheckBox8 = nullptr;       // automatic chip choice
    class clickable_label* Label29 = nullptr;
    QLabel* Label26 = nullptr;
    QComboBox* ComboBox2 = nullptr; // PRG chip
    QCheckBox* CheckBox7 = nullptr; // write the CHR image
    clickable_label* Label28 = nullptr;
    QComboBox* ComboBox3 = nullptr; // CHR chip
    QLabel* Image5 = nullptr;       // PRG fill map
    QLabel* Image6 = nullptr;       // CHR fill map
    QLabel* Label27 = nullptr;
    class QProgressBar* ProgressBar2 = nullptr;
    class QLineEdit* Edit2 = nullptr;     // output folder
    QToolButton* SpeedButton19 = nullptr; // "..."
    QToolButton* SpeedButton18 = nullptr; // "Make multigame ROM"
    QToolButton* SpeedButton26 = nullptr; // "X"

    void create_multi_controls();
    void connect_multi_controls();
    void MultiButtonClick();
    void SpeedButton26Click();
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton13Click();
    void SpeedButton8Click();
    void ListBox2Click();
    void ListBox2KeyUp();
    void ListBox2MouseMove(const QPoint& at);
    void CheckBox7Click();
    void Label28Click();
    void CheckBox8Click();
    void Label29Click();
    void ComboBox2Change();
    void ComboBox3Change();
    void Edit2Change();
    void SpeedButton19Click();
    void SpeedButton18Click();

    // ---- About panel (about_panel.cpp) ----
    void create_about_controls();
    void connect_about_controls();
    QToolButton* SpeedButton15 = nullptr;
    // Tanks 1 to 4.
    std::array<QLabel*, zeziver::tank_count> tank_images{};
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QTimer* Timer1 = nullptr;
    void AboutButtonClick();
    void SpeedButton15Click();
    void Timer1Timer();
    // Sprites by direction and frame: index dir * 2 + frame.
    std::array<QPixmap, 8> tank_sprites;
    // random(k) from the window's seeded generator.
    zeziver::random_source tank_random();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void create_window_controls();
    void connect_window_controls();
    void create_browser_controls();
    void connect_browser_controls();
    // Places the docked panels (title, toolbar, status bar, information panel, list).
    void dock_panels();
    // Lists a folder and makes it the current folder, or changes nothing when either fails.
    void enter_folder(const std::string& folder);

    std::unique_ptr<dialogs> own_ui_;
    dialogs* ui_;
    folder_list_model* entries_ = nullptr;
};
