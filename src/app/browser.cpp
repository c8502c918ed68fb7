// The folder browser: listing, navigation between folders and volumes, deletion.
#include "app/form.h"

#include "app/drives.h"
#include "app/file_deletion.h"
#include "app/file_list_view.h"
#include "app/file_row_delegate.h"
#include "app/folder_list_model.h"
#include "header/header_summary.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/paths.h"
#include "view/path_shortening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace {

const std::string parent_entry = "..";

} // namespace

void TForm1::create_browser_controls()
{
    entries_ = new folder_list_model(this);
    ListBox1->setModel(entries_);
    ListBox1->setItemDelegate(new file_row_delegate(ListBox1));
}

void TForm1::connect_browser_controls()
{
    connect_guarded(SpeedButton2, &QToolButton::clicked, &TForm1::SpeedButton2Click);
    connect_guarded(SpeedButton7, &QToolButton::clicked, &TForm1::SpeedButton7Click);
    connect_guarded(DelButton, &QToolButton::clicked, &TForm1::DelButtonClick);
    connect_guarded(CheckBox1, &QCheckBox::toggled, &TForm1::CheckBox1Click);
    connect_guarded(DiskBox, &QComboBox::activated, &TForm1::DiskBoxChange);
    connect_guarded(ListBox1, &file_list_view::mouse_pressed, &TForm1::ListBox1MouseDown);
    connect_guarded(ListBox1, &file_list_view::double_clicked, &TForm1::ListBox1DblClick);
}

void TForm1::list_current_folder()
{
    const std::string folder = zeziver::current_folder();
    entries_->set_entries(folder, zeziver::list_folder(folder, CheckBox1->isChecked()));
}

void TForm1::enter_folder(const std::string& folder)
{
    // Listing first: a folder that cannot be read leaves the browser where it was, instead
    // of showing one folder's entries while standing in another.
    std::vector<std::string> names = zeziver::list_folder(folder, CheckBox1->isChecked());
    zeziver::change_folder(folder);
    entries_->set_entries(zeziver::current_folder(), std::move(names));
}

void TForm1::show_current_path()
{
    show_current_path(Label4->width() - 145);
}

void TForm1::show_current_path(int width)
{
    const QFontMetrics metrics(Label4->font());
    const std::string shown =
        zeziver::shorten_path(zeziver::current_folder(), width, [&](const std::string& text) {
            return metrics.horizontalAdvance(QFile::decodeName(text.c_str()));
        });
    Label4->setText(QFile::decodeName(shown.c_str()));
}

void TForm1::refresh_browser()
{
    show_current_path();
    list_current_folder();
    select_entry(0);
}

int TForm1::entry_count() const
{
    return entries_->size();
}

const std::string& TForm1::entry(int row) const
{
    return entries_->entry(row);
}

int TForm1::selected_index() const
{
    const QModelIndex current = ListBox1->currentIndex();
    if (!current.isValid() || !ListBox1->selectionModel()->isSelected(current))
        return -1;
    return current.row();
}

void TForm1::select_entry(int row)
{
    if (row < 0 || row >= entry_count()) {
        ListBox1->selectionModel()->clear();
        return;
    }
    const QModelIndex index = entries_->index(row);
    ListBox1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    ListBox1->scrollTo(index);
}

std::string TForm1::selected_entry() const
{
    const int row = selected_index();
    return row < 0 ? std::string() : entry(row);
}

std::string TForm1::selected_path() const
{
    const int row = selected_index();
    return row < 0 ? std::string() : entries_->path_of(row);
}

void TForm1::update_file_buttons()
{
    const int row = selected_index();
    if (row < 0 || entry(row) == parent_entry || !zeziver::is_file(entries_->path_of(row))) {
        DelButton->setEnabled(false);
        return;
    }
    DelButton->setEnabled(true);
    if (!state.rom_file.empty())
        SplitButton->setEnabled(true);
}

void TForm1::ListBox1DblClick()
{
    state.rom_file.clear();
    // Split works on rom_file, so it goes off with it.
    SplitButton->setEnabled(false);
    const int row = selected_index();
    if (row < 0)
        return;
    const std::string name = entry(row);
    std::string folder_left;
    if (name == parent_entry) {
        // The listed folder rather than the process's: a folder removed behind the list can
        // still be left through "..".
        const std::string& folder = entries_->folder();
        folder_left = zeziver::name_of(folder);
        enter_folder(zeziver::folder_of(folder));
    } else {
        const std::string path = entries_->path_of(row);
        if (!zeziver::is_folder(path))
            return;
        enter_folder(path);
    }
    show_current_path();
    // The folder just left is selected; a hidden one is not listed, so entry 0 then.
    const int left_row = folder_left.empty() ? -1 : entries_->find(folder_left);
    select_entry(left_row >= 0 ? left_row : 0);
    update_file_buttons();
}

void TForm1::SpeedButton2Click()
{
    if (entry_count() == 0 || entry(0) != parent_entry)
        return;
    select_entry(0);
    Label3->setText(QString::fromLatin1(zeziver::no_rom_selected_text));
    ListBox1DblClick();
}

void TForm1::SpeedButton7Click()
{
    enter_folder(volume_root_of(entries_->folder()));
    show_current_path();
    select_entry(0);
    update_file_buttons();
}

void TForm1::DiskBoxChange()
{
    ListBox1->setFocus();
    const int index = DiskBox->currentIndex();
    bool entered = false;
    if (index >= 0) {
        try {
            enter_folder(drive_root(DiskBox, index));
            entered = true;
        } catch (const zeziver::io_error&) {
            // A volume that is not ready leaves the browser where it was, without a message.
        }
    }
    show_current_path();
    if (!entered)
        list_current_folder();
    select_entry(0);
    update_file_buttons();
    SpliceButton->setEnabled(true);
    show_header_summary(0, Qt::NoModifier);
}

void TForm1::CheckBox1Click()
{
    list_current_folder();
    select_entry(0);
}

void TForm1::DelButtonClick()
{
    const int row = selected_index();
    // Goes at once, as the button promises; a folder or a file that cannot go stays, silently.
    if (row >= 0)
        remove_file(entries_->path_of(row));
    list_current_folder();
    select_entry(0);
    update_file_buttons();
}

void TForm1::ListBox1MouseDown()
{
    if (selected_index() >= 0)
        show_header_summary(0, Qt::NoModifier);
}
