#include "fittedtext.h"

#include "textfit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {
constexpr int LABEL_MARGIN = 1;  // room for glyphs that reach past their cell
constexpr int SCROLL_MARGIN = 2;
constexpr int LAST_LINES = 3;  // more than any glyph reaches down

// Where the text's last LAST_LINES lines of its own begin.
qsizetype lastLinesStart(const QString& text)
{
    qsizetype start = text.size();
    for (int i = 0; i < LAST_LINES; ++i) {
        if (start <= 0)
            return 0;
        start = text.lastIndexOf(QLatin1Char('\n'), start - 1);
        if (start < 0)
            return 0;
    }
    return start + 1;
}
}  // namespace

FittedText::FittedText(QWidget* parent, const QString& labelName, const QRect& geometry,
                       const LabelLook& look, int minimumPixels)
    : QScrollArea(parent),
      m_font(look.font),
      m_alignment(look.alignment),
      m_minimumPixels(minimumPixels)
{
    setObjectName(labelName + QStringLiteral("框"));
    setGeometry(geometry);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);

    // The scroll area asks its widget for its smallest size when it takes it;
    // the label gets its own font only afterwards, so that its face is loaded
    // when there is text to draw in it, not at start-up.
    LabelLook plain = look;
    plain.font = QFont();
    m_label = makeLabel(this, labelName, QRect(QPoint(0, 0), geometry.size()), QString(), plain);
    setWidget(m_label);
    m_label->setFont(m_font);
    m_label->setAutoFillBackground(false);
    viewport()->setGeometry(rect());  // without a frame the viewport is the whole box
}

QString FittedText::text() const
{
    return m_label->text();
}

bool FittedText::isScrolling() const
{
    return verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

void FittedText::setText(const QString& text)
{
    const QSize box = size();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    viewport()->setGeometry(rect());
    m_label->setAlignment(m_alignment);
    m_label->setMargin(LABEL_MARGIN);
    m_label->setText(text);
    m_label->setGeometry(QRect(QPoint(0, 0), box));

    if (text.isEmpty()) {
        // Nothing to fit: no font needs loading for it yet.
        m_label->setFont(m_font);
        return;
    }

    // Largest size, from the laid-out one down, at which the text fits. The
    // font's line boxes rule out most sizes cheaply; the ink decides the rest.
    const QRect textRect = labelTextRect(m_label);
    const int flags = labelTextFlags(m_label);
    auto fontAt = [this](int pixels) {
        QFont font = m_font;
        font.setPixelSize(pixels);
        return font;
    };
    // Each of the text's own lines takes at least a line's height (less a pixel
    // of rounding): a text with many lines is known to overflow unshaped.
    const qsizetype ownLines = text.count(QLatin1Char('\n')) + 1;
    auto linesAt = [&](int pixels) {
        const QFontMetrics metrics(fontAt(pixels));
        const int leastLineHeight = std::min(metrics.height(), metrics.lineSpacing()) - 1;
        if (ownLines * leastLineHeight > textRect.height() + pixels)
            return QRect(textRect.topLeft(), QSize(textRect.width(), int(ownLines * leastLineHeight)));
        return metrics.boundingRect(textRect, flags, text);
    };
    auto linesFit = [&](int pixels, const QRect& lines) {
        return lines.height() <= textRect.height() + pixels;
    };
    // The lines take less room the smaller the font: when they overflow even
    // at the smallest size, no size will do; otherwise halve the range to find
    // the largest size whose lines fit, and let the ink decide from there.
    QRect lines = linesAt(m_minimumPixels);
    int largest = m_minimumPixels - 1;
    QRect largestLines;
    if (linesFit(m_minimumPixels, lines)) {
        largest = m_minimumPixels;
        largestLines = lines;
        int low = m_minimumPixels + 1;
        int high = m_font.pixelSize();
        while (low <= high) {
            const int middle = (low + high) / 2;
            lines = linesAt(middle);
            if (linesFit(middle, lines)) {
                largest = middle;
                largestLines = lines;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    for (int pixels = largest; pixels >= m_minimumPixels; --pixels) {
        lines = pixels == largest ? largestLines : linesAt(pixels);
        if (!linesFit(pixels, lines))
            continue;
        m_label->setFont(fontAt(pixels));
        if (labelInkOverflow(m_label, lines).fits())
            return;
    }

    // Too long even at the smallest legible size: read it by scrolling.
    QFont smallest = m_font;
    smallest.setPixelSize(m_minimumPixels);
    m_label->setFont(smallest);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setMargin(SCROLL_MARGIN);  // room for glyphs that reach past their cell
    const int width = box.width() - verticalScrollBar()->sizeHint().width();
    const QFontMetrics metrics(smallest);
    const int scrollFlags = labelTextFlags(m_label);
    lines = metrics.boundingRect(QRect(0, 0, width - 2 * SCROLL_MARGIN, 1 << 20), scrollFlags, text);
    int height = std::max(box.height(), lines.height() + metrics.descent() + 2 * SCROLL_MARGIN);
    m_label->resize(width, height);
    // More height helps only ink that reaches below the box, and only the last
    // lines can reach there. Each of the text's own lines starts a new line, so
    // the last few, laid out alone, lie exactly where they end the whole text.
    const QString tail = text.mid(lastLinesStart(text));
    const QRect tailLines = tail.size() == text.size()
        ? lines
        : metrics.boundingRect(QRect(0, 0, width - 2 * SCROLL_MARGIN, 1 << 20), scrollFlags, tail);
    auto inkBelow = [&] {
        const QRect textRect = labelTextRect(m_label);
        const QRect allLines = lines.translated(textRect.topLeft());
        const QRect inkLimit = textRect.contains(allLines) ? m_label->contentsRect() : textRect;
        const int top = textRect.top() + lines.height() - tailLines.height();
        const QRect tailRect(textRect.left(), top, textRect.width(), textRect.bottom() - top + 1);
        return measureInk(tail, smallest, tailRect, scrollFlags, inkLimit,
                          tailLines.translated(tailRect.topLeft()))
            .bottom;
    };
    while (inkBelow() > 0 && height < lines.height() + 4 * metrics.lineSpacing()) {
        height += metrics.lineSpacing();
        m_label->resize(width, height);
    }
    // Whole lines only: the box shows as many lines as fit, with the space
    // of a part line left empty below them, and scrolls a line at a time, so
    // no line is ever cut in half.
    // Lines are laid out a fractional line spacing apart: measure it as the
    // layout spaces them.
    const auto linesHeight = [&](int count) {
        const QString text = QStringList(count, QStringLiteral("国")).join(u'\n');
        return metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), scrollFlags, text).height();
    };
    const qreal lineStep = (linesHeight(11) - linesHeight(1)) / 10.0;
    const int lineCount = std::max(1, int((box.height() - SCROLL_MARGIN) / lineStep));
    const int visible = std::min(box.height(), SCROLL_MARGIN + int(std::ceil(lineCount * lineStep)));
    const int scrolled = int(std::ceil(std::ceil((height - visible) / lineStep) * lineStep));
    height = visible + scrolled;
    m_label->resize(width, height);
    setViewportMargins(0, 0, 0, box.height() - visible);
    // The scroll area recomputes this itself once shown; set it now already.
    verticalScrollBar()->setRange(0, height - visible);
    verticalScrollBar()->setSingleStep(qRound(lineStep));
    verticalScrollBar()->setPageStep(visible - SCROLL_MARGIN);
    verticalScrollBar()->setValue(0);
}

}  // namespace veldantis
