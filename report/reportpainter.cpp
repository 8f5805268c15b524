/*
 * Draws text, rules and a bar chart onto a paged device as one downward flow. m_y is the next free
 * vertical position inside m_area, each drawing call moves it down, and need() starts a new page
 * when the next piece would pass the bottom. Every page change draws the footer of the page being
 * left. finish() draws the last footer, ends the painter and returns the page count, so it must be
 * the final call. Sizes are given in millimetres and converted through the device's vertical
 * logical DPI.
 */
#include "reportpainter.h"

#include "typetable.h"

#include <QPagedPaintDevice>
#include <QTextLayout>

#include <algorithm>

namespace veldantis {

namespace {

// Outline CJK faces from the font packages the program depends on: the PDF
// embeds a subset of each as real, searchable text.
const QStringList SANS = {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
// Families are tried in list order, so later faces cover characters that earlier ones lack.
const QStringList SERIF = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"),
                           QStringLiteral("Noto Serif CJK SC")};

constexpr qreal MARGIN_MM = 10;
constexpr qreal LINE_SPACING = 1.15;  // of the font's height
const QColor HEADING_BLUE(0, 64, 160);
const QColor CODE_RED(200, 0, 0);
const QColor GRID_GREY(200, 200, 200);

QFont makeFont(const QStringList& families, qreal points, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace

// The return after the switch covers a value outside the enumerators.
QFont ReportPainter::font(Style style)
{
    switch (style) {
    case Style::Title: return makeFont(SANS, 20, true);
    case Style::Heading: return makeFont(SANS, 12.5, true);
    case Style::Body: return makeFont(SERIF, 10, false);
    case Style::Small: return makeFont(SERIF, 9, false);
    case Style::Label: return makeFont(SANS, 9, true);
    case Style::Code: return makeFont(SANS, 16, true);
    case Style::TypeName: return makeFont(SANS, 10.5, true);
    case Style::Fine: return makeFont(SERIF, 7.5, false);  // long lists of names and codes
    }
    return makeFont(SERIF, 10, false);
}

ReportPainter::ReportPainter(QPagedPaintDevice& device) : m_device(device), m_painter(&device)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = mm(MARGIN_MM);
    // A further 6 mm is taken off the bottom for the footer, which footer() draws 2 mm below
    // m_area with a height of 5 mm.
    m_area = QRectF(margin, margin, device.width() - 2 * margin, device.height() - 2 * margin - mm(6));
    m_y = m_area.top();
}

qreal ReportPainter::mm(qreal millimetres) const
{
    // At 300 dpi, 10 mm comes to 10 × 300 / 25.4 ≈ 118 device units.
    return millimetres * m_device.logicalDpiY() / 25.4;
}

void ReportPainter::need(qreal height)
{
    // At the top of a page it never breaks, so an item taller than a page is drawn anyway instead
    // of producing endless blank pages.
    if (m_y + height <= m_area.bottom() || m_y == m_area.top())
        return;
    footer();
    m_device.newPage();
    ++m_pages;
    m_y = m_area.top();
}

void ReportPainter::pageBreak()
{
    // Does nothing at the top of a page, so consecutive breaks never leave a blank page.
    if (m_y == m_area.top())
        return;
    footer();
    m_device.newPage();
    ++m_pages;
    m_y = m_area.top();
}

void ReportPainter::footer()
{
    m_painter.setFont(font(Style::Small));
    m_painter.setPen(QColor(110, 110, 110));
    const QRectF line(m_area.left(), m_area.bottom() + mm(2), m_area.width(), mm(5));
    m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Veldantis 霍兰德职业兴趣测评"));
    m_painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页").arg(m_pages));
}

void ReportPainter::keepTogether(int lines)
{
    // The height is measured in Small-style lines, including the line spacing.
    need(lines * QFontMetricsF(font(Style::Small), &m_device).height() * LINE_SPACING);
}

void ReportPainter::paragraph(std::initializer_list<Run> runs, const QColor& color)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Run& run : runs) {
        QTextCharFormat format;
        format.setFont(font(run.style));
        if (run.style == Style::Code)
            format.setForeground(CODE_RED);
        else if (run.style == Style::Label)
            format.setForeground(HEADING_BLUE);
        else
            format.setForeground(color);
        // Each range is an offset and length in the combined text, so runs are styled in place
        // without being split into separate layouts.
        formats.append({int(text.size()), int(run.text.size()), format});
        text += run.text;
    }
    // The base font comes from the first run, so `runs` must not be empty.
    QTextLayout layout(text, font(runs.begin()->style), &m_device);
    QTextOption option;
    // Breaking anywhere lets CJK text, which has no spaces, wrap within the area's width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(m_area.width());
        line.setPosition(QPointF(0, top));
        top += line.height() * LINE_SPACING;
    }
    layout.endLayout();

    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Each line is checked on its own, so a long paragraph can continue on the next page.
        need(line.height());
        // Subtracting line.y() cancels the line's own offset from the layout, so each line lands
        // at the current m_y, including after a page break.
        line.draw(&m_painter, QPointF(m_area.left(), m_y - line.y()));
        m_y += line.height() * LINE_SPACING;
    }
    m_y += mm(0.8);
}

void ReportPainter::heading(const QString& text)
{
    // A heading never ends a page: it keeps two lines of its section with it.
    const QFontMetricsF metrics(font(Style::Heading), &m_device);
    // Reserves the heading line plus two Body lines, so the heading is never left at the bottom of
    // a page.
    need(metrics.height() * LINE_SPACING + 2 * QFontMetricsF(font(Style::Body), &m_device).height());
    m_y += mm(1.5);
    paragraph({{text, Style::Heading}}, HEADING_BLUE);
}

void ReportPainter::rule()
{
    m_y += mm(1);
    m_painter.setPen(QPen(HEADING_BLUE, mm(0.4)));
    m_painter.drawLine(QPointF(m_area.left(), m_y), QPointF(m_area.right(), m_y));
    m_y += mm(2);
}

void ReportPainter::barChart(const Scores& scores)
{
    const qreal height = mm(30);
    need(height);
    const QFont labelFont = font(Style::Small);
    const QFontMetricsF metrics(labelFont, &m_device);
    const QRectF plot(m_area.left() + mm(10), m_y + metrics.height() + mm(1), m_area.width() - mm(14),
                      height - 2 * metrics.height() - mm(4));

    // The axis reaches at least 10 and grows to the highest score. With a top of 13, gridlines are
    // drawn at 0, 2, … 12, and a score of 13 reaches the plot's top.
    int top = 10;  // each type is asked about ten times
    for (int value : scores.values)
        top = std::max(top, value);

    m_painter.setFont(labelFont);
    for (int step = 0; step <= top; step += 2) {
        const qreal y = plot.bottom() - plot.height() * step / top;
        m_painter.setPen(QPen(step == 0 ? QColor(0, 0, 0) : GRID_GREY, mm(step == 0 ? 0.3 : 0.15)));
        m_painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        m_painter.setPen(QColor(90, 90, 90));
        m_painter.drawText(QRectF(m_area.left(), y - metrics.height() / 2, mm(8), metrics.height()),
                           Qt::AlignRight | Qt::AlignVCenter, QString::number(step));
    }

    const auto& types = typeTable();
    // Each type gets an equal slot, and its bar is half the slot wide and centred in it.
    const qreal slot = plot.width() / types.size();
    for (size_t i = 0; i < types.size(); ++i) {
        const TypeInfo& type = types[i];
        const int value = scores[type.type];
        const qreal barHeight = plot.height() * value / top;
        const QRectF bar(plot.left() + slot * i + slot * 0.25, plot.bottom() - barHeight, slot * 0.5, barHeight);
        m_painter.fillRect(bar, type.color);
        m_painter.setPen(QColor(0, 0, 0));
        m_painter.drawText(QRectF(bar.left() - slot * 0.25, bar.top() - metrics.height() - mm(0.5), slot,
                                  metrics.height()),
                           Qt::AlignCenter, QString::number(value));
        m_painter.setPen(type.color);
        m_painter.drawText(QRectF(plot.left() + slot * i, plot.bottom() + mm(1), slot, metrics.height()),
                           Qt::AlignCenter,
                           QStringLiteral("%1（%2）").arg(type.name, QString(typeLetter(type.type))));
    }
    m_y += height;
}

int ReportPainter::finish()
{
    footer();
    // After end(), nothing more can be drawn with this painter.
    m_painter.end();
    return m_pages;
}

}  // namespace veldantis
