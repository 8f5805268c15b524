/*
 * A frameless QScrollArea around one label. setText shows the text at the largest pixel size that
 * fits, from the look's font size down to a minimum, and otherwise switches to a vertical scroll
 * bar at the size the loop left set. Every setText first returns to the non-scrolling state, so
 * isScrolling reflects only the latest text.
 */
#include "fittedtext.h"

#include <QLabel>
#include <QScrollBar>

namespace veldantis {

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

    m_label = makeLabel(this, labelName, QRect(QPoint(0, 0), geometry.size()), QString(), look);
    setWidget(m_label);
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
    // Undoes any scrolling left from the previous text before measuring, so the full box width is
    // tried first.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setGeometry(rect());
    m_label->setAlignment(m_alignment);
    m_label->setText(text);
    m_label->setGeometry(QRect(QPoint(0, 0), box));

    // Largest size, from the laid-out one down, at which the text fits.
    for (int pixels = m_font.pixelSize(); pixels >= m_minimumPixels; --pixels) {
        QFont font = m_font;
        font.setPixelSize(pixels);
        m_label->setFont(font);
        if (labelTextFits(m_label))
            return;
    }

    // Too long even at the smallest legible size: read it by scrolling.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The label is narrowed by the scroll bar's width, so no text lies under the bar.
    const int width = box.width() - verticalScrollBar()->sizeHint().width();
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->resize(width, box.height());
    // Starts from the label's preferred height for this width. It then grows one line spacing at a
    // time until labelTextFits; the 100000 cap bounds the loop.
    int height = std::max(box.height(), m_label->heightForWidth(width));
    m_label->resize(width, height);
    while (!labelTextFits(m_label) && height < 100000) {
        height += m_label->fontMetrics().lineSpacing();
        m_label->resize(width, height);
    }
    // A new text is always shown from its first line.
    verticalScrollBar()->setValue(0);
}

}  // namespace veldantis
