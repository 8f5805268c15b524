#pragma once

#include <QFont>
#include <QRect>
#include <QString>

namespace veldantis {

// How far the ink of a text, drawn as a label draws it, reaches beyond the
// box it is drawn in (0 on a side that it does not cross). Judged by the
// pixels actually painted, not by the font's line height.
struct InkOverflow {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool fits() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// `flags` are QPainter::drawText flags (alignment, Qt::TextWordWrap).
InkOverflow measureInk(const QString& text, const QFont& font, const QSize& box, int flags);

// The same for text laid out in `layoutRect` whose ink must stay inside
// `inkLimit` (both in one coordinate system).
InkOverflow measureInk(const QString& text, const QFont& font, const QRect& layoutRect, int flags,
                       const QRect& inkLimit);
// The same again when the text's line boxes, as QFontMetrics::boundingRect()
// lays the text out in `layoutRect`, are already known.
InkOverflow measureInk(const QString& text, const QFont& font, const QRect& layoutRect, int flags,
                       const QRect& inkLimit, const QRect& lines);

inline bool textFits(const QString& text, const QFont& font, const QSize& box, int flags)
{
    return measureInk(text, font, box, flags).fits();
}

}  // namespace veldantis
