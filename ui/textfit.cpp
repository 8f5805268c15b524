#include "textfit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace veldantis {

InkOverflow measureInk(const QString& text, const QFont& font, const QSize& box, int flags)
{
    const QRect rect(QPoint(0, 0), box);
    return measureInk(text, font, rect, flags, rect);
}

InkOverflow measureInk(const QString& text, const QFont& font, const QRect& layoutRect, int flags,
                       const QRect& inkLimit)
{
    if (text.isEmpty() || layoutRect.isEmpty())
        return {};
    // Lay the text out once to learn how large a canvas it needs around the box.
    const QRect lines = QFontMetrics(font).boundingRect(layoutRect, flags, text);
    return measureInk(text, font, layoutRect, flags, inkLimit, lines);
}

InkOverflow measureInk(const QString& text, const QFont& font, const QRect& layoutRect, int flags,
                       const QRect& inkLimit, const QRect& lines)
{
    if (text.isEmpty() || layoutRect.isEmpty())
        return {};
    // Work relative to the layout rectangle.
    const QSize box = layoutRect.size();
    const QRect limit = inkLimit.translated(-layoutRect.topLeft());
    const QRect layout = lines.translated(-layoutRect.topLeft());
    const int pad = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    const QRect reach = layout.united(limit).united(QRect(QPoint(0, 0), box));
    const int marginX = std::max({0, -reach.left(), reach.right() - box.width()}) + 2 * pad;
    const int marginY = std::max({0, -reach.top(), reach.bottom() - box.height()}) + 2 * pad;

    // The same pixel format as a window's backing store, so the text is drawn
    // from the same glyph cache as on screen.
    QImage canvas(box.width() + 2 * marginX, box.height() + 2 * marginY, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // A label clips what overflows; draw it unclipped to see how far it reaches.
        painter.drawText(QRect(QPoint(marginX, marginY), box), flags | Qt::TextDontClip, text);
    }

    const int width = canvas.width();
    const int height = canvas.height();
    const QRgb WHITE = qRgb(255, 255, 255);
    int inkLeft = width, inkTop = height, inkRight = -1, inkBottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (line[x] != WHITE && qGray(line[x]) < 250) {  // anything visibly painted
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    if (inkRight < 0)
        return {};  // only white space

    const QRect allowed = limit.translated(marginX, marginY);
    InkOverflow overflow;
    overflow.left = std::max(0, allowed.left() - inkLeft);
    overflow.top = std::max(0, allowed.top() - inkTop);
    overflow.right = std::max(0, inkRight - allowed.right());
    overflow.bottom = std::max(0, inkBottom - allowed.bottom());
    return overflow;
}

}  // namespace veldantis
