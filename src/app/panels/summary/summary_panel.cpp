// The information panel's summary of the selected ROM.
#include "app/panels/summary/summary_panel.h"

#include "about/title_wave.h"
#include "app/panels/summary/title_wave_overlay.h"
#include "app/widgets/byte_text.h"
#include "app/widgets/control_look.h"
#include "editor/header_writer.h"
#include "header/header_summary.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QString summary_label_text(const std::string& summary)
{
    return visible_bytes_text(zeziver::summary_with_line_feeds(summary));
}

QString html_lines(const QString& text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// The header's first line, the databases' lines (red where they tell of differences), then the
// rest of the header's: where the database line is seen without scrolling.
QString summary_with_database(const QString& summary, const summary_database_lines& database)
{
    const qsizetype first_end = summary.indexOf(u'\n') + 1;
    // Database titles are UTF-8, where header bytes are shown as Latin-1.
    const QString lines = QString::fromStdString(zeziver::summary_with_line_feeds(database.text));
    qsizetype red_end = 0;
    for (int line = 0; line < database.red_lines && red_end < lines.size(); ++line)
        red_end = lines.indexOf(u'\n', red_end) + 1;
    const QString red = red_end == 0
                            ? QString()
                            : QStringLiteral("<span style=\"color:%1\">%2</span>")
                                  .arg(colours::red.name(), html_lines(lines.left(red_end)));
    return QStringLiteral("<div style=\"white-space:pre-wrap\">") +
           html_lines(summary.left(first_end)) + red + html_lines(lines.mid(red_end)) +
           html_lines(summary.mid(first_end)) + QStringLiteral("</div>");
}

} // namespace

summary_panel::summary_panel(QWidget* window) : QFrame(window)
{
    dress_panel(this, "Panel1", colours::info_blue);
    title_label = make_label(this, "Label2", QStringLiteral("iNES Information"),
                             QRect(8, 8, 129, 11), colours::red);
    clear_button =
        make_flat_button(this, "SpeedButton5", QStringLiteral("Clear"), QRect(96, 2, 47, 22),
                         colours::red, QStringLiteral("Clear iNES header"));
    clear_button->hide();
    summary_scroll = new QScrollArea(this);
    summary_scroll->setObjectName(QStringLiteral("summary_scroll"));
    summary_scroll->setGeometry(8, 24, 129, 0);
    summary_scroll->setFrameShape(QFrame::NoFrame);
    // Tab passes over it: a stop with no mark of its own showed nowhere.
    summary_scroll->setFocusPolicy(Qt::NoFocus);
    summary_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summary_scroll->setWidgetResizable(true);
    set_colours(summary_scroll->viewport(), colours::green, colours::black);
    summary_label = make_label(summary_scroll, "Label3", latin1_text(zeziver::no_rom_selected_text),
                               QRect(0, 0, 129, 0), colours::green, colours::black);
    summary_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_scroll->setWidget(summary_label);
    advanced_button =
        make_flat_button(this, "SpeedButton4", QStringLiteral("Advanced"), QRect(8, 0, 129, 25),
                         colours::red, QStringLiteral("Advanced iNES functions"));
    // Beside the filter, the one free place at the panel's foot.
    tiles_button =
        make_flat_button(this, "TilesButton", QStringLiteral("Tiles"), QRect(107, 0, 34, 17),
                         colours::aqua, QStringLiteral("Show the CHR ROM's tiles"));
    tiles_button->setFocusPolicy(Qt::StrongFocus);
    update_tiles_button();
    nes_only_box = make_check_box(this, "CheckBox1", QStringLiteral("show only *.nes"),
                                  QRect(8, 0, 97, 17), colours::blue, colours::silver);
    // The caption only fits its 97 pixels a little condensed.
    QFont condensed = small_font();
    condensed.setLetterSpacing(QFont::PercentageSpacing, 92);
    nes_only_box->setFont(condensed);
    nes_only_box->setChecked(true);

    // The flat Clear button does not hide what lies under it, so the wave goes while it shows.
    new title_wave_overlay(title_label, [this]() -> std::optional<int> {
        if (!clear_button->isHidden())
            return std::nullopt;
        return wave_phase;
    });

    connect(clear_button, &QToolButton::clicked, this, &summary_panel::clear_clicked);
    connect(advanced_button, &QToolButton::clicked, this, &summary_panel::advanced_clicked);
    connect(tiles_button, &QToolButton::clicked, this, &summary_panel::tiles_clicked);
    connect(nes_only_box, &QCheckBox::toggled, this, &summary_panel::filter_toggled);
}

void summary_panel::lay_out()
{
    nes_only_box->move(nes_only_box->x(), height() - 19);
    tiles_button->move(tiles_button->x(), height() - 19);
    advanced_button->move(advanced_button->x(), height() - 44);
    summary_scroll->resize(summary_scroll->width(), height() - 74);
}

void summary_panel::show_rom(const zeziver::NES_class& info, const summary_database_lines& database)
{
    // NES 2.0 lines carry mapper names and console types wider than the panel, as database
    // lines carry board names and titles; iNES lines alone are drawn as they always were.
    const bool with_database = !database.text.empty();
    summary_label->setWordWrap(info.format == zeziver::header_format::nes2 || with_database);
    const QString summary = summary_label_text(zeziver::header_summary_text(info));
    summary_label->setTextFormat(with_database ? Qt::RichText : Qt::PlainText);
    summary_label->setText(with_database ? summary_with_database(summary, database) : summary);
    clear_button->setVisible(zeziver::can_clean_header(info));
    rom_shown_ = true;
    update_tiles_button();
}

void summary_panel::show_no_rom()
{
    show_no_rom_text();
    clear_button->hide();
}

void summary_panel::show_no_rom_text()
{
    rom_shown_ = false;
    update_tiles_button();
    summary_label->setWordWrap(false);
    summary_label->setTextFormat(Qt::PlainText);
    summary_label->setText(latin1_text(zeziver::no_rom_selected_text));
}

void summary_panel::set_advanced_enabled(bool enabled)
{
    advanced_button->setEnabled(enabled);
}

void summary_panel::set_tiles_enabled(bool enabled)
{
    tiles_allowed_ = enabled;
    update_tiles_button();
}

void summary_panel::update_tiles_button()
{
    tiles_button->setEnabled(rom_shown_ && tiles_allowed_);
}

bool summary_panel::nes_only() const
{
    return nes_only_box->isChecked();
}

void summary_panel::set_nes_only(bool nes_only)
{
    const QSignalBlocker quiet(nes_only_box);
    nes_only_box->setChecked(nes_only);
}

void summary_panel::advance_wave()
{
    // The Clear button covers the wave's corner; the wave waits for it to go.
    if (!clear_button->isHidden())
        return;
    wave_phase = zeziver::next_wave_phase(wave_phase);
    title_label->update();
}
