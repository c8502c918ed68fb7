// The information panel's summary of the selected ROM and the list's key handling.
#include "app/form.h"

#include "app/file_list_view.h"
#include "header/header_summary.h"
#include "header/ines_header.h"
#include "platform/folders.h"
#include "platform/paths.h"

#include <QLabel>
#include <QToolButton>

namespace {

// The virtual key code of a Qt key, for the keys the list gives a meaning; others read as
// a key without meaning.
int virtual_key(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TForm1::key_enter;
    case Qt::Key_Backspace:
        return TForm1::key_backspace;
    // With Shift the backslash key reports its shifted character.
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return TForm1::key_backslash;
    default:
        return 0xFF;
    }
}

QString summary_label_text(const std::string& summary)
{
    QString text = QString::fromLatin1(summary);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

void TForm1::connect_header_summary_controls()
{
    connect(ListBox1, &file_list_view::key_pressed, this,
            [this] { guarded([this] { ListBox1KeyDown(); }); });
    connect(ListBox1, &file_list_view::key_released, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                guarded([&] { show_header_summary(virtual_key(key), modifiers); });
            });
}

void TForm1::show_header_summary(int key, Qt::KeyboardModifiers shift)
{
    const int row = selected_index();
    if (row > 0) {
        DelButton->setEnabled(zeziver::is_file(selected_path()));
    } else if (entry_count() == 0) {
        DelButton->setEnabled(false);
    } else {
        select_entry(0);
        // Entry 0 is not ".." at a volume's root: the file test holds there as well.
        DelButton->setEnabled(entry(0) != ".." && zeziver::is_file(selected_path()));
    }

    if (key == key_enter) {
        ListBox1DblClick();
        return;
    }
    const auto held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == key_backspace)
        SpeedButton2Click();
    else if (key == key_backslash && held == Qt::ControlModifier)
        SpeedButton7Click();

    const std::string path = selected_path();
    if (path.empty() || !zeziver::has_nes_extension(path)) {
        Label3->setText(QString::fromLatin1(zeziver::no_rom_selected_text));
        state.rom_file.clear();
        SpeedButton5->hide();
        SplitButton->setEnabled(false);
        return;
    }
    zeziver::read_ines_header(path, state.nes_info, state.rom_file);
    Label3->setText(summary_label_text(zeziver::header_summary_text(state.nes_info)));
    SpeedButton5->setVisible(state.nes_info.dirty);
    SplitButton->setEnabled(true);
}

void TForm1::ListBox1KeyDown()
{
    if (selected_index() < 0)
        select_entry(0);
}
