// The Splice panel: header, PRG and CHR files and the output they are joined into.
#include "app/form.h"

#include "app/control_look.h"
#include "app/panel_controls.h"
#include "app/progress_display.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "tools/splice_rom.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <optional>
#include <string>

namespace {

// Joins a header, a PRG and an optional CHR file into one ROM file. SpliceButtonClick() opens the
// panel with empty edits; the chooser buttons put full paths into the splice_* fields of state and
// a readable form into the edits. Edit4Change() decides from the edits' texts whether Splice is
// enabled, while splice_rom() gets its paths from state, so the two must be set together. A
// finished splice and the X button both end in SpeedButton22Click().
const QString splice_filters =
    QStringLiteral("iNES files (*.nes);;Binary files (*.bin);;All files (*)");

// Lets the user pick one input file; the edit shows its name without the folder.
void choose_splice_input(TForm1& form, std::string& chosen, QLineEdit* edit)
{
    // Noted now and set again below, so a dialog that moves the process to another folder has no
    // lasting effect.
    const std::string folder = zeziver::current_folder();
    file_dialog_request request;
    request.filters = splice_filters;
    request.filter_index = 1;
    request.default_suffix = QStringLiteral("rom");
    request.folder = folder;
    const std::vector<std::string> files = form.ui().open_files(request);
    // An empty list, as from a cancelled dialog, leaves the former pick.
    if (!files.empty()) {
        chosen = files.front();
        edit->setText(QFile::decodeName(zeziver::name_of(chosen).c_str()));
    }
    try {
        zeziver::change_folder(folder);
    } catch (const zeziver::io_error&) {
        // The folder the dialog opened on has gone meanwhile; the browser deals with that.
    }
}

} // namespace

void TForm1::create_splice_controls()
{
    QWidget* box = SpliceBox;
    Label33 = make_label(box, "Label33", QStringLiteral("HDR ROM"), QPoint(8, 21), colours::silver);
    Edit4 = make_edit(box, "Edit4", QRect(64, 16, 161, 19));
    SpeedButton23 = make_chooser_button(box, "SpeedButton23", QRect(224, 14, 23, 23));
    Label30 = make_label(box, "Label30", QStringLiteral("PRG ROM"), QPoint(8, 45), colours::silver);
    Edit5 = make_edit(box, "Edit5", QRect(64, 40, 161, 19));
    SpeedButton24 = make_chooser_button(box, "SpeedButton24", QRect(224, 38, 23, 23));
    Label31 = make_label(box, "Label31", QStringLiteral("CHR ROM"), QPoint(8, 69), colours::silver);
    Edit6 = make_edit(box, "Edit6", QRect(64, 64, 161, 19));
    SpeedButton25 = make_chooser_button(box, "SpeedButton25", QRect(224, 62, 23, 23));
    Label32 =
        make_label(box, "Label32", QStringLiteral("Output file:"), QPoint(8, 88), colours::grey);
    ProgressBar3 = make_progress_bar(box, "ProgressBar3", QRect(80, 91, 166, 9));
    Edit3 = make_edit(box, "Edit3", QRect(8, 104, 217, 19));
    SpeedButton21 = make_chooser_button(box, "SpeedButton21", QRect(224, 102, 23, 23));
    // No typing: text that did not come from a chooser would have no path in state behind it.
    for (QLineEdit* edit : {Edit3, Edit4, Edit5, Edit6})
        edit->setReadOnly(true);
    SpeedButton20 = make_flat_button(box, "SpeedButton20", QStringLiteral("Splice"),
                                     QRect(248, 24, 37, 100), colours::splice_blue);
    SpeedButton22 = make_flat_button(box, "SpeedButton22", QStringLiteral("X"),
                                     QRect(270, 8, 16, 16), colours::red);
}

void TForm1::connect_splice_controls()
{
    connect_guarded(SpliceButton, &QToolButton::clicked, &TForm1::SpliceButtonClick);
    connect_guarded(SpeedButton23, &QToolButton::clicked, &TForm1::SpeedButton23Click);
    connect_guarded(SpeedButton24, &QToolButton::clicked, &TForm1::SpeedButton24Click);
    connect_guarded(SpeedButton25, &QToolButton::clicked, &TForm1::SpeedButton25Click);
    connect_guarded(SpeedButton21, &QToolButton::clicked, &TForm1::SpeedButton21Click);
    // textChanged is also sent for setText() and clear(), where textEdited is not; these read-only
    // edits change in no other way.
    for (QLineEdit* edit : {Edit3, Edit4, Edit5, Edit6})
        connect_guarded(edit, &QLineEdit::textChanged, &TForm1::Edit4Change);
    connect_guarded(SpeedButton20, &QToolButton::clicked, &TForm1::SpeedButton20Click);
    connect_guarded(SpeedButton22, &QToolButton::clicked, &TForm1::SpeedButton22Click);
}

void TForm1::SpliceButtonClick()
{
    // splice_out_file keeps its value; the emptied Edit3 holds Splice back until an output is
    // chosen anew.
    state.splice_hdr_file.clear();
    state.splice_prg_file.clear();
    state.splice_chr_file.clear();
    for (QLineEdit* edit : {Edit4, Edit5, Edit6, Edit3})
        edit->clear();
    // clear() on an edit that is already empty sends no textChanged, so the button is switched off
    // here directly.
    SpeedButton20->setEnabled(false);
    open_tool_panel(SpliceBox);
}

void TForm1::SpeedButton23Click()
{
    choose_splice_input(*this, state.splice_hdr_file, Edit4);
}

void TForm1::SpeedButton24Click()
{
    choose_splice_input(*this, state.splice_prg_file, Edit5);
}

void TForm1::SpeedButton25Click()
{
    choose_splice_input(*this, state.splice_chr_file, Edit6);
}

void TForm1::SpeedButton21Click()
{
    const std::string folder = zeziver::current_folder();
    file_dialog_request request;
    request.title = QStringLiteral("Save iNES data");
    request.filters = splice_filters;
    request.default_suffix = QStringLiteral("nes");
    request.proposed_name = QStringLiteral("RER_Spliced");
    const std::optional<std::string> chosen = ui().save_file(request);
    if (chosen) {
        // Only the display is fitted to the edit's width; the path to write is the full one in
        // state.
        Edit3->setText(shortened_path_text(Edit3, *chosen, Edit3->width()));
        state.splice_out_file = *chosen;
    }
    // Outside the condition, so the folder is put back after a cancelled dialog too.
    zeziver::change_folder(folder);
}

void TForm1::Edit4Change()
{
    // Edit6 is left out because CHR is optional: header, PRG and output together enable the
    // button, header and PRG alone do not.
    SpeedButton20->setEnabled(!Edit4->text().isEmpty() && !Edit5->text().isEmpty() &&
                              !Edit3->text().isEmpty());
}

void TForm1::SpeedButton20Click()
{
    ProgressBar3->show();
    // Stays without a value when Edit6 is empty, which tells splice_rom() that there is no CHR
    // file.
    std::optional<std::string> chr_file;
    if (!Edit6->text().isEmpty())
        chr_file = state.splice_chr_file;
    zeziver::splice_rom(
        {state.splice_hdr_file, state.splice_prg_file, chr_file, state.splice_out_file},
        progress_on(ProgressBar3));
    ProgressBar3->hide();
    // After the splice, so that the browser can list the new file.
    refresh_browser();
    // Emptied before SpeedButton22Click(), so that its show_header_summary() runs with no ROM
    // selected.
    state.rom_file.clear();
    SpeedButton22Click();
}

void TForm1::SpeedButton22Click()
{
    // The edits keep their texts here; SpliceButtonClick() empties them at the next opening.
    state.splice_hdr_file.clear();
    state.splice_prg_file.clear();
    state.splice_chr_file.clear();
    close_tool_panel(SpliceBox);
    show_header_summary(0, Qt::NoModifier);
    SpliceButton->setEnabled(true);
}
