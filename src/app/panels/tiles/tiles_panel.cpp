// The tiles view: the CHR ROM's tiles painted from the colour numbers the core decodes.
#include "app/panels/tiles/tiles_panel.h"

#include "app/widgets/byte_text.h"
#include "app/widgets/panel_controls.h"
#include "app/window/app_state.h"
#include "app/window/error_guard.h"
#include "app/window/panel_host.h"
#include "header/rom_size.h"
#include "platform/io_error.h"
#include "platform/output_file.h"
#include "platform/paths.h"
#include "platform/refusal.h"
#include "tools/chr_rom.h"
#include "tools/split_rom.h"
#include "view/chr_tiles.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// Turns a ROM's CHR data into an indexed picture that can change colours without being decoded
// again. open() reads the ROM, builds sheet_, fills the labels and calls show_palette(), which
// puts the chosen colours into sheet_ and hands a pixmap to the scrolled label. save_png() encodes
// that same sheet_, so the file has the colours on screen. A null sheet_ stands for a ROM without
// CHR ROM: the notice then takes the sheet's place and saving is off.
constexpr QSize panel_size(361, 193);
const QString no_chr_text = QStringLiteral("No CHR ROM: this game draws its tiles into CHR RAM.");

// The sheet's colour numbers as an indexed image; its colour table is the palette.
QImage sheet_image(const zeziver::tile_sheet& sheet)
{
    // A sheet of zero width or height makes a null image, which open() and show_palette() take as
    // no CHR ROM.
    QImage image(sheet.width, sheet.height, QImage::Format_Indexed8);
    // Copied row by row because QImage pads each scan line to a multiple of four bytes: a 10-pixel
    // row takes 12, so one copy of the whole block would slant the picture.
    for (int y = 0; y < sheet.height; ++y)
        std::copy_n(sheet.pixels.begin() + static_cast<std::ptrdiff_t>(y) * sheet.width,
                    sheet.width, image.scanLine(y));
    return image;
}

// Colours 0-3 from the palette; places without a tile are transparent.
QList<QRgb> colour_table(const zeziver::tile_palette& palette)
{
    QList<QRgb> table;
    for (const zeziver::rgb colour : palette.colours)
        table.append(qRgb(colour.red, colour.green, colour.blue));
    // Comes after colours 0-3 and so is entry 4; put in earlier, it would shift the palette.
    table.append(qRgba(0, 0, 0, 0));
    return table;
}

QString size_text(std::int64_t chr_bytes, std::size_t shown)
{
    QString text = QString::fromStdString(zeziver::size_name(chr_bytes)) +
                   QStringLiteral("\n%1 tiles").arg(chr_bytes / zeziver::tile_bytes);
    // chr_bytes is the header's size, shown is what was read: 16384 and 8192 add the third line,
    // equal values leave two.
    if (static_cast<std::int64_t>(shown) < chr_bytes)
        text += QStringLiteral("\nthe first ") +
                QString::fromStdString(zeziver::size_name(static_cast<std::int64_t>(shown))) +
                QStringLiteral(" shown");
    return text;
}

} // namespace

tiles_panel::tiles_panel(QWidget* window, app_state& shared, const error_guard& guard,
                         panel_host& host)
    : group_box(window, QStringLiteral("CHR ROM tiles")), shared_(shared), guard_(guard),
      host_(host)
{
    dress_tool_panel(this, "TilesBox", panel_size, colours::panel_grey);
    // The ROM's name beside the caption, as the Split panel shows its ROM.
    const int name_x = add_caption_label(this, colours::aqua)->geometry().right() + 8;
    rom_name_label = make_label(this, "TilesRomName", QString(),
                                QRect(name_x, 0, panel_size.width() - 24 - name_x, 12),
                                colours::silver, colours::panel_grey);

    // The sheet at one screen pixel a tile pixel, with room for the scroll bar beside it.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    sheet_scroll = new QScrollArea(this);
    sheet_scroll->setObjectName(QStringLiteral("TilesView"));
    // The height of 193 - 26 = 167 from y 18 ends at 185, leaving 8 pixels below. The width counts
    // in the scroll bar, so the bar covers no tiles and no sideways bar is needed.
    sheet_scroll->setGeometry(8, 18, 2 * zeziver::table_pixels + bar, panel_size.height() - 26);
    sheet_scroll->setFrameShape(QFrame::NoFrame);
    sheet_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_colours(sheet_scroll->viewport(), colours::silver, colours::black);
    sheet_view = new QLabel;
    sheet_view->setObjectName(QStringLiteral("TilesSheet"));
    sheet_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_colours(sheet_view, colours::silver, colours::black);
    // The scroll area takes ownership of sheet_view, made above without a parent.
    sheet_scroll->setWidget(sheet_view);
    no_chr_label = make_label(this, "TilesNoChr", no_chr_text, sheet_scroll->geometry(),
                              colours::silver, colours::black);
    no_chr_label->setAlignment(Qt::AlignCenter);
    no_chr_label->setWordWrap(true);

    const int right = sheet_scroll->geometry().right() + 8;
    const int column = panel_size.width() - right - 8;
    make_label(this, "TilesPaletteCaption", QStringLiteral("Palette"), QPoint(right, 22),
               colours::silver);
    palette_selector = make_combo_box(this, "TilesPalette", QRect(right, 36, column, 17));
    // Rows are added in the array's order, since show_palette() uses the row as an index into
    // tile_palettes.
    for (const zeziver::tile_palette& palette : zeziver::tile_palettes)
        palette_selector->addItem(QString::fromLatin1(palette.name));
    size_label =
        make_label(this, "TilesSize", QString(), QRect(right, 62, column, 60), colours::silver);
    size_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    size_label->setWordWrap(true);
    save_button = make_push_button(this, "TilesSave", QStringLiteral("Save as PNG"),
                                   QRect(right, panel_size.height() - 30, column, 22));
    close_button = make_flat_button(this, "TilesClose", QStringLiteral("X"),
                                    QRect(panel_size.width() - 17, 8, 14, 16), colours::red);
    set_close_button(close_button);
    for (QWidget* control :
         {static_cast<QWidget*>(palette_selector), static_cast<QWidget*>(save_button),
          static_cast<QWidget*>(close_button)})
        control->setFocusPolicy(Qt::StrongFocus);

    // Connected after the rows are added: the first addItem() moves the index from -1 to 0 and
    // would already call show_palette().
    guard_.connect(palette_selector, &QComboBox::currentIndexChanged, this,
                   &tiles_panel::show_palette);
    guard_.connect(save_button, &QToolButton::clicked, this, &tiles_panel::save_png);
    connect(close_button, &QToolButton::clicked, this,
            [this] { guard_.run([this] { host_.close_panel(this); }); });
}

void tiles_panel::open()
{
    // Read first: if this throws, the panel still holds its former ROM and picture.
    const zeziver::chr_rom rom = zeziver::read_chr_rom(shared_.rom_file);
    // A copy, so save_png() names the picture after the ROM shown here even when the selection
    // changes later.
    rom_file_ = shared_.rom_file;
    sheet_ = sheet_image(zeziver::chr_tile_sheet(rom.data.data(), rom.data.size()));
    const bool has_chr = !sheet_.isNull();
    sheet_scroll->setVisible(has_chr);
    no_chr_label->setVisible(!has_chr);
    // save_png() relies on this to be reached only with a picture.
    save_button->setEnabled(has_chr);
    size_label->setText(has_chr ? size_text(rom.header.chr_bytes, rom.data.size()) : QString());
    const QString name = file_name_text(zeziver::name_of(rom_file_));
    rom_name_label->setText(
        rom_name_label->fontMetrics().elidedText(name, Qt::ElideMiddle, rom_name_label->width()));
    rom_name_label->setToolTip(name);
    // Needs the new sheet_, whose colour table is still empty here.
    show_palette();
    sheet_scroll->verticalScrollBar()->setValue(0);
    host_.open_panel(this);
}

void tiles_panel::show_palette()
{
    if (sheet_.isNull()) {
        sheet_view->clear();
        return;
    }
    // A selector with no current row gives -1, which becomes row 0.
    const int row = std::max(palette_selector->currentIndex(), 0);
    // Only the colour table changes; the pixels keep their colour numbers.
    sheet_.setColorTable(colour_table(zeziver::tile_palettes[static_cast<std::size_t>(row)]));
    sheet_view->setPixmap(QPixmap::fromImage(sheet_));
    // The scroll area does not resize its widget by default, so the label must take the pixmap's
    // size itself for the scroll range to be right.
    sheet_view->adjustSize();
}

void tiles_panel::save_png()
{
    file_dialog_request request;
    request.title = QStringLiteral("Save tiles as PNG");
    request.filters = QStringLiteral("PNG images (*.png)");
    request.default_suffix = QStringLiteral("png");
    request.proposed_name = file_name_text(zeziver::split_base_name(rom_file_) + "_tiles.png");
    request.folder = zeziver::folder_of(rom_file_);
    const std::optional<std::string> chosen = guard_.ui().save_file(request);
    if (!chosen)
        return;
    // Encoded in memory first, so a picture that cannot be made touches no file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!sheet_.save(&buffer, "PNG"))
        throw zeziver::refusal("The picture could not be made");
    // Written like every other output: complete under its name, or not at all. The message
    // names the picture, as it names any output that fails.
    try {
        zeziver::output_file file(*chosen);
        file.write_all(png.constData(), static_cast<std::size_t>(png.size()));
        file.commit();
    } catch (const zeziver::io_error& error) {
        throw error.naming(*chosen);
    }
}
