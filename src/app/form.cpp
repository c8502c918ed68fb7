// TForm1: creation, layout and the opening and closing of tool panels.
#include "app/form.h"

#include "app/control_look.h"
#include "app/drives.h"
#include "app/file_list_view.h"
#include "header/header_summary.h"
#include "platform/folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// Design sizes of the docked parts.
constexpr int title_height = 20;
constexpr int toolbar_height = 25;
constexpr int status_height = 23;
constexpr int info_width = 147;

} // namespace

// Without a ui the form makes and owns real dialogs; a ui passed in stays the caller's and has to
// outlive the form. ui_ reads own_ui_, so own_ui_ must be initialised first.
TForm1::TForm1(dialogs* ui, QWidget* parent)
    : QWidget(parent), own_ui_(ui ? nullptr : std::make_unique<qt_dialogs>(this)),
      ui_(ui ? ui : own_ui_.get())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zeziver"));
    setFont(small_font());
    set_colours(this, colours::black, colours::black);
    setWindowOpacity(235 / 255.0);
    // A hidden widget gets its resize event only when it is about to be shown, so this does not
    // run FormResize while the controls are still missing. FormCreate calls it directly instead.
    resize(575, 310);
    // Centred on the desktop when first shown; window managers may place it otherwise.
    if (const QScreen* desktop = QGuiApplication::primaryScreen())
        move(desktop->availableGeometry().center() - rect().center());

    // All create functions run before the first connect function, so a connection may name any
    // control, and FormCreate comes last because it fills and places what they made.
    create_window_controls();
    create_browser_controls();
    create_frame_controls();
    create_advanced_controls();
    create_split_controls();
    create_splice_controls();
    create_multi_controls();
    create_about_controls();

    connect_window_controls();
    connect_browser_controls();
    connect_header_summary_controls();
    connect_frame_controls();
    connect_advanced_controls();
    connect_split_controls();
    connect_splice_controls();
    connect_multi_controls();
    connect_about_controls();

    guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Many rectangles here are provisional. Those given as QRect() are set by dock_panels, and an x, y
// or height of 0 is mostly replaced in FormResize, so a change of position often belongs there.
// Siblings made later lie above earlier ones, which puts the tool boxes over the list.
void TForm1::create_window_controls()
{
    Label1 = make_label(this, "Label1", QStringLiteral(".::Zeziver::. version 0x20140724"), QRect(),
                        colours::red, colours::black);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setCursor(Qt::SizeAllCursor);

    Panel3 = make_panel(this, "Panel3", colours::black);
    SpeedButton2 =
        make_flat_button(Panel3, "SpeedButton2", QStringLiteral("<-"), QRect(10, 2, 22, 22),
                         colours::red, QStringLiteral("Previous folder [Backspace]"), 16);
    SpeedButton7 =
        make_flat_button(Panel3, "SpeedButton7", QStringLiteral("\\"), QRect(34, 2, 22, 22),
                         colours::lime, QStringLiteral("Root folder [Ctrl+\\]"), 16);
    SplitButton =
        make_flat_button(Panel3, "SplitButton", QStringLiteral("Split"), QRect(66, 2, 47, 22),
                         colours::lime, QStringLiteral("Split rom file to bin files"));
    // Off until a file that can be split is known; close_tool_panel leaves this button to
    // update_file_buttons too.
    SplitButton->setEnabled(false);
    SpliceButton =
        make_flat_button(Panel3, "SpliceButton", QStringLiteral("Splice"), QRect(120, 2, 47, 22),
                         colours::splice_blue, QStringLiteral("Splice bin files to one rom file"));
    MultiButton =
        make_flat_button(Panel3, "MultiButton", QStringLiteral("Multi"), QRect(176, 2, 49, 22),
                         colours::orange, QStringLiteral("Make multigame rom files"));
    DelButton =
        make_flat_button(Panel3, "DelButton", QStringLiteral("Delete"), QRect(232, 2, 49, 22),
                         colours::red, QStringLiteral("Delete selected file"));
    // The three right-hand buttons get their x in FormResize.
    AboutButton = make_flat_button(Panel3, "AboutButton", QStringLiteral("?"), QRect(0, 2, 23, 22),
                                   colours::maroon, QStringLiteral("About"));
    SpeedButton3 =
        make_flat_button(Panel3, "SpeedButton3", QStringLiteral("_"), QRect(0, 2, 23, 22),
                         colours::maroon, QStringLiteral("Minimize window"));
    SpeedButton1 =
        make_flat_button(Panel3, "SpeedButton1", QStringLiteral("X"), QRect(0, 2, 23, 22),
                         colours::maroon, QStringLiteral("Terminate program"));

    Panel2 = make_panel(this, "Panel2", colours::black);
    Label4 = make_label(Panel2, "Label4", QStringLiteral("Current path"), QRect(), colours::grey);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Made after Label4, so it lies above that label, which spans the whole bar. Its x comes from
    // FormResize.
    DiskBox = make_combo_box(Panel2, "DiskBox", QRect(0, 2, 137, 19));

    Panel1 = make_panel(this, "Panel1", colours::info_blue);
    Label2 = make_label(Panel1, "Label2", QStringLiteral("iNES Information"), QRect(8, 8, 129, 11),
                        colours::red);
    SpeedButton5 =
        make_flat_button(Panel1, "SpeedButton5", QStringLiteral("Clear"), QRect(96, 2, 47, 22),
                         colours::red, QStringLiteral("Clear iNES header"));
    // Covers the right part of Label2's caption when visible, so it starts hidden.
    SpeedButton5->hide();
    Label3 = make_label(Panel1, "Label3", QString::fromLatin1(zeziver::no_rom_selected_text),
                        QRect(8, 24, 129, 0), colours::green, colours::black);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SpeedButton4 =
        make_flat_button(Panel1, "SpeedButton4", QStringLiteral("Advanced"), QRect(8, 0, 129, 25),
                         colours::red, QStringLiteral("Advanced iNES functions"));
    CheckBox1 = make_check_box(Panel1, "CheckBox1", QStringLiteral("show only *.nes"),
                               QRect(8, 0, 97, 17), colours::blue, colours::silver);
    // The caption only fits its 97 pixels a little condensed.
    QFont condensed = small_font();
    condensed.setLetterSpacing(QFont::PercentageSpacing, 92);
    CheckBox1->setFont(condensed);
    // Set before the constructor's connect functions run, so none of their handlers answers this
    // first check.
    CheckBox1->setChecked(true);

    ListBox1 = new file_list_view(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(small_font());
    set_colours(ListBox1, colours::grey, colours::black);

    const QSize tool_size(361, 193);
    AdvancedBox = make_group_box(this, "AdvancedBox", QStringLiteral("Advanced iNES Information"),
                                 tool_size, colours::panel_grey);
    Split_box = make_group_box(this, "Split_box", QStringLiteral("Prepare iNES file"),
                               QSize(273, 129), colours::panel_grey);
    SpliceBox = make_group_box(this, "SpliceBox", QStringLiteral("Prepare iNES file"),
                               QSize(289, 137), colours::panel_grey);
    MultiBox = make_group_box(this, "MultiBox", QStringLiteral("Prepare iNES file"),
                              QSize(385, 193), colours::panel_grey);
    AboutBox = make_group_box(this, "AboutBox", QStringLiteral("About"), tool_size, colours::black);
}

void TForm1::connect_window_controls() {}

// The order matters: the working folder is set before it is listed, the panels are docked before a
// width is read, and the drive selector is filled before an entry in it is selected.
void TForm1::FormCreate()
{
    zeziver::change_folder(zeziver::program_folder());
    // Label4 was made with an empty rectangle and needs its real width before the next line passes
    // it on.
    dock_panels();
    show_current_path(Label4->width());
    list_current_folder();
    // At start the Delete test looks at the name only.
    select_entry(0);
    // The count is tested first, so entry(0) is not read from an empty list. The parent entry ".."
    // cannot be deleted.
    DelButton->setEnabled(entry_count() > 0 && entry(0) != "..");
    SpliceButton->setEnabled(true);
    FormResize();
    add_caption_label(AdvancedBox, colours::red);
    add_caption_label(Split_box, colours::lime);
    add_caption_label(SpliceBox, colours::splice_blue);
    add_caption_label(AboutBox, colours::red);
    add_caption_label(MultiBox, colours::orange);
    fill_drive_selector(DiskBox);
    // If no entry matches the program's volume, the lookup gives -1 and the selector shows no
    // drive.
    select_drive_of(DiskBox, zeziver::program_folder());
    FormResize();
}

// Stacks title, toolbar, middle and status bar. At 575 by 310, top is 20 + 25 = 45 and middle is
// 310 - 45 - 23 = 242; the information panel starts at x 428, and the list fills the 428 pixels to
// its left.
void TForm1::dock_panels()
{
    const int w = width();
    const int h = height();
    const int top = title_height + toolbar_height;
    // A window lower than 68 pixels has no room between the bars, and the clamp keeps the height
    // from going negative.
    const int middle = std::max(0, h - top - status_height);
    Label1->setGeometry(0, 0, w, title_height);
    Panel3->setGeometry(0, title_height, w, toolbar_height);
    Panel2->setGeometry(0, h - status_height, w, status_height);
    // Relative to Panel2, its parent, hence y 0 and not the bar's place in the window.
    Label4->setGeometry(0, 0, w, status_height);
    Panel1->setGeometry(w - info_width, top, info_width, middle);
    ListBox1->setGeometry(0, top, std::max(0, w - info_width), middle);
}

void TForm1::FormResize()
{
    // Has to come first, since everything below measures the panels and the list it sizes.
    dock_panels();
    const int toolbar_width = Panel3->width();
    // The offsets count from the right edge. In a 575 wide toolbar the buttons stand at 550, 524
    // and 500, each 23 wide, so they do not overlap.
    SpeedButton1->move(toolbar_width - 25, SpeedButton1->y());
    SpeedButton3->move(toolbar_width - 51, SpeedButton3->y());
    AboutButton->move(toolbar_width - 75, AboutButton->y());
    const int panel_height = Panel1->height();
    // Set from the panel's foot. With a height of 242 the check box is at 223, the Advanced button
    // takes 198 to 223, and Label3, 168 high from y 24, ends at 192, six pixels above the button.
    CheckBox1->move(CheckBox1->x(), panel_height - 19);
    SpeedButton4->move(SpeedButton4->x(), panel_height - 44);
    Label3->resize(Label3->width(), panel_height - 74);
    show_current_path();
    // The casts give the braced list a single element type, which the loop needs to deduce it. A
    // new tool box must be added here to stay centred after a resize.
    for (QWidget* box : {static_cast<QWidget*>(AdvancedBox), static_cast<QWidget*>(Split_box),
                         static_cast<QWidget*>(SpliceBox), static_cast<QWidget*>(AboutBox),
                         static_cast<QWidget*>(MultiBox)})
        centre_over_list(box);
    // The selector is 137 wide, so its right edge stays 19 pixels from the window's.
    DiskBox->move(width() - 156, DiskBox->y());
}

void TForm1::FormShow()
{
    ListBox1->setFocus();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    guarded([this] { FormResize(); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded([this] { FormShow(); });
}

// The boxes are children of the window, so the list's y is added; its x is always 0 and is left
// out. A box of 361 by 193 over a list of 428 by 242 at y 45 lands at x 33, y 24 + 45 = 69.
void TForm1::centre_over_list(QWidget* box)
{
    box->move((ListBox1->width() - box->width()) / 2,
              (ListBox1->height() - box->height()) / 2 + ListBox1->y());
}

// Keeps a second tool from being opened and the list or drive from changing under the open one.
// Every call needs a matching close_tool_panel, or these controls stay disabled.
void TForm1::open_tool_panel(QWidget* box)
{
    centre_over_list(box);
    for (QWidget* control :
         {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(DiskBox),
          static_cast<QWidget*>(DelButton), static_cast<QWidget*>(SplitButton),
          static_cast<QWidget*>(SpliceButton), static_cast<QWidget*>(MultiButton),
          static_cast<QWidget*>(AboutButton), static_cast<QWidget*>(SpeedButton4)})
        control->setEnabled(false);
    box->show();
    box->raise();
    // Comes after show and after the list is disabled, so that keys go to the panel.
    box->setFocus();
}

void TForm1::close_tool_panel(QWidget* box)
{
    box->hide();
    // Delete and Split, which open_tool_panel also disabled, are left out because their state
    // depends on the selected entry; update_file_buttons deals with them.
    for (QWidget* control :
         {static_cast<QWidget*>(ListBox1), static_cast<QWidget*>(DiskBox),
          static_cast<QWidget*>(SpliceButton), static_cast<QWidget*>(MultiButton),
          static_cast<QWidget*>(AboutButton), static_cast<QWidget*>(SpeedButton4)})
        control->setEnabled(true);
    update_file_buttons();
    // A disabled widget cannot take the focus, so this has to follow the loop that enables the
    // list.
    ListBox1->setFocus();
}
