// The Splice panel: header, PRG and CHR files and the output they are joined into.
#include "app/panels/splice/splice_panel.h"

#include "app/browser/file_drops.h"
#include "app/dialogs/dialog_texts.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/widgets/progress_display.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "tools/splice_rom.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

#include <optional>
#include <string>

// Builds the controls, then wires them. The slots that may show dialogs or touch files go through
// guard_, while the plain path updates are connected directly.
splice_panel::splice_panel(QWidget* window, app_state& shared, const error_guard& guard,
                           panel_host& host)
    : group_box(window, QStringLiteral("Prepare iNES file")), shared_(shared), guard_(guard),
      host_(host)
{
    // One row taller than the three pieces need: the rest file has a row of its own below CHR.
    dress_tool_panel(this, "SpliceBox", QSize(289, 161), colours::panel_grey);
    make_label(this, "Label33", QStringLiteral("HDR ROM"), QPoint(8, 21), colours::silver);
    header_file_edit = make_edit(this, "Edit4", QRect(64, 16, 161, 19));
    header_file_button = make_chooser_button(this, "SpeedButton23", QRect(224, 14, 23, 23));
    make_label(this, "Label30", QStringLiteral("PRG ROM"), QPoint(8, 45), colours::silver);
    prg_file_edit = make_edit(this, "Edit5", QRect(64, 40, 161, 19));
    prg_file_button = make_chooser_button(this, "SpeedButton24", QRect(224, 38, 23, 23));
    make_label(this, "Label31", QStringLiteral("CHR ROM"), QPoint(8, 69), colours::silver);
    chr_file_edit = make_edit(this, "Edit6", QRect(64, 64, 161, 19));
    chr_file_button = make_chooser_button(this, "SpeedButton25", QRect(224, 62, 23, 23));
    make_label(this, "SpliceRestLabel", QStringLiteral("REST"), QPoint(8, 93), colours::silver);
    rest_file_edit = make_edit(this, "SpliceRestEdit", QRect(64, 88, 161, 19));
    rest_file_button = make_chooser_button(this, "SpliceRestButton", QRect(224, 86, 23, 23));
    rest_file_edit->setToolTip(QStringLiteral("Data after the CHR ROM (the split's _rest.bin)"));
    make_label(this, "Label32", QStringLiteral("Output file:"), QPoint(8, 112), colours::grey);
    progress_bar = make_progress_bar(this, "ProgressBar3", QRect(80, 115, 166, 9));
    output_file_edit = make_edit(this, "Edit3", QRect(8, 128, 217, 19));
    output_file_button = make_chooser_button(this, "SpeedButton21", QRect(224, 126, 23, 23));
    splice_button = make_flat_button(this, "SpeedButton20", QStringLiteral("Splice"),
                                     QRect(248, 24, 37, 124), colours::splice_blue);
    close_button = make_flat_button(this, "SpeedButton22", QStringLiteral("X"),
                                    QRect(270, 8, 16, 16), colours::red);
    set_close_button(close_button);

    // Ties each chooser button to the path it fills and the edit that shows it, so the four inputs
    // share one wiring loop. The pointers lead into state, a member of the panel, and so stay good
    // as long as the connections do.
    const std::pair<QToolButton*, std::pair<std::string*, QLineEdit*>> inputs[] = {
        {header_file_button, {&state.hdr_file, header_file_edit}},
        {prg_file_button, {&state.prg_file, prg_file_edit}},
        {chr_file_button, {&state.chr_file, chr_file_edit}},
        {rest_file_button, {&state.rest_file, rest_file_edit}}};
    for (const auto& [button, input] : inputs) {
        connect(button, &QToolButton::clicked, this,
                [this, chosen = input.first, edit = input.second] {
                    guard_.run([&] { choose_input(*chosen, edit); });
                });
        take_typed_and_dropped_paths(*input.first, input.second);
    }
    take_typed_and_dropped_paths(state.out_file, output_file_edit);
    guard_.connect(output_file_button, &QToolButton::clicked, this,
                   &splice_panel::SpeedButton21Click);
    // textChanged also fires when the code sets or clears the text, so a file chosen in a dialog
    // or dropped updates the Splice button just as typing does.
    for (QLineEdit* edit : input_and_output_edits())
        guard_.connect(edit, &QLineEdit::textChanged, this, &splice_panel::Edit4Change);
    guard_.connect(splice_button, &QToolButton::clicked, this, &splice_panel::SpeedButton20Click);
    guard_.connect(close_button, &QToolButton::clicked, this, &splice_panel::SpeedButton22Click);
}

std::array<QLineEdit*, 5> splice_panel::input_and_output_edits() const
{
    return {header_file_edit, prg_file_edit, chr_file_edit, rest_file_edit, output_file_edit};
}

// Leaves the edits' texts alone; open() empties those. out_file, out_asked and out_filter are not
// touched either.
void splice_panel::forget_inputs()
{
    for (std::string* input : {&state.hdr_file, &state.prg_file, &state.chr_file, &state.rest_file})
        input->clear();
}

// state.out_file may still hold the path of the last run. It cannot be used by accident: the
// output edit is emptied here, and Splice stays disabled until that edit has text again, which
// comes with a new path.
void splice_panel::open()
{
    forget_inputs();
    state.out_asked.clear();
    for (QLineEdit* edit : input_and_output_edits())
        edit->clear();
    // Clearing an edit that is already empty sends no textChanged, so the button is disabled here
    // whatever the edits held before.
    splice_button->setEnabled(false);
    host_.open_panel(this);
}

// Relies on textEdited firing for the user's own changes only. The setText calls in this class
// therefore leave the full path in chosen, although the edit shows just a name or a shortened
// text. Both lambdas keep a reference to chosen, which must outlive the edit's connections; the
// callers pass members of state.
void splice_panel::take_typed_and_dropped_paths(std::string& chosen, QLineEdit* edit)
{
    // A typed or pasted path is the file itself, read from the listed folder when it is
    // relative; Splice finds out whether it can be read.
    connect(edit, &QLineEdit::textEdited, this,
            [&chosen](const QString& text) { chosen = file_name_bytes(text); });
    // Of several dropped files only the first is taken. Dropping /roms/a.prg stores that whole
    // path and shows a.prg.
    accept_file_drops(edit, [&chosen, edit](const std::vector<std::string>& paths) {
        chosen = paths.front();
        edit->setText(file_name_text(zeziver::name_of(chosen)));
    });
}

void splice_panel::choose_input(std::string& chosen, QLineEdit* edit)
{
    file_dialog_request request;
    request.filters = rom_file_filters;
    request.filter_index = binary_filter;
    request.default_suffix = QStringLiteral("rom");
    request.folder = shared_.listed_folder;
    const std::vector<std::string> files = guard_.ui().open_files(request);
    // An empty list means nothing was picked; the earlier choice and its text then stay.
    if (!files.empty()) {
        chosen = files.front();
        edit->setText(file_name_text(zeziver::name_of(chosen)));
    }
}

void splice_panel::SpeedButton21Click()
{
    file_dialog_request request;
    request.title = save_ines_title;
    request.filters = rom_file_filters;
    request.default_suffix = QStringLiteral("nes");
    request.proposed_name = QStringLiteral("RER_Spliced");
    request.filter_index = state.out_filter;
    // The dialog gets a pointer to the same field that supplies the starting filter, so the choice
    // carries over to the next time.
    request.chosen_filter = &state.out_filter;
    request.folder = shared_.listed_folder;
    const std::optional<std::string> chosen = guard_.ui().save_file(request);
    if (chosen) {
        // The text may be shortened to fit the edit's width, so it is for display only; the path
        // to write is kept in state.out_file.
        output_file_edit->setText(
            shortened_path_text(output_file_edit, *chosen, output_file_edit->width()));
        state.out_file = *chosen;
        // Equal to out_file from here on, which tells SpeedButton20Click that the question about
        // replacing has been dealt with. Typing or dropping another path changes out_file alone
        // and makes the two differ again.
        state.out_asked = *chosen;
    }
}

// CHR and REST are left out of the test because a splice can do without them.
void splice_panel::Edit4Change()
{
    splice_button->setEnabled(!header_file_edit->text().isEmpty() &&
                              !prg_file_edit->text().isEmpty() &&
                              !output_file_edit->text().isEmpty());
}

void splice_panel::SpeedButton20Click()
{
    // A typed path that is relative is read from (or written into) the folder shown.
    const auto file = [this](const std::string& path) {
        // An empty path stays empty instead of turning into the listed folder itself.
        return path.empty() ? path : zeziver::absolute_path(path, shared_.listed_folder);
    };
    // The edit decides whether the piece takes part: with no text it is passed as absent, not as
    // an empty path.
    const auto optional_piece = [&](const QLineEdit* edit, const std::string& path) {
        return edit->text().isEmpty() ? std::nullopt : std::optional<std::string>(file(path));
    };
    // Filled by position, so the order must follow splice_request: header, PRG, CHR, output and
    // then the rest file, although the rest is joined after CHR.
    const zeziver::splice_request pieces{
        file(state.hdr_file), file(state.prg_file), optional_piece(chr_file_edit, state.chr_file),
        file(state.out_file), optional_piece(rest_file_edit, state.rest_file)};
    // Asks only when the output was not settled in the save dialog and a file of that name exists.
    // With out_asked empty and "game.nes" typed, the name is first resolved against the listed
    // folder, then looked for there. A refusal returns before anything is written and leaves the
    // panel open with its choices.
    if (state.out_file != state.out_asked && zeziver::is_file(pieces.output_path) &&
        !guard_.ui().ask(replace_question(file_name_text(zeziver::name_of(pieces.output_path)))))
        return;
    // A header file that is no header, or pieces that disagree with their header, make a ROM
    // that reads its data from the wrong places; joining them anyway stays the user's choice.
    const std::string question = zeziver::splice_question(pieces);
    if (!question.empty() && !guard_.ui().ask(latin1_text(question)))
        return;
    // Shown only once the work starts: a bar left full by the last run says nothing.
    progress_bar->setValue(0);
    progress_bar->show();
    zeziver::splice_rom(pieces, progress_on(progress_bar));
    progress_bar->hide();
    // The host hears of the result only after splice_rom has returned. The panel is closed before
    // files_written, which is given the resolved output path, not the text as typed.
    host_.folder_changed();
    host_.rom_released();
    SpeedButton22Click();
    host_.files_written({pieces.output_path});
}

// Also the last step of a finished splice, so whatever is added here runs after both a cancel and
// a success.
void splice_panel::SpeedButton22Click()
{
    forget_inputs();
    host_.close_panel(this);
    host_.rom_chosen();
}
