#include "fittedtext.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>

namespace veldantis {

namespace {
constexpr int LABEL_MARGIN = 1;  // room for glyphs that reach past their cell
constexpr int SCROLL_MARGIN = 2;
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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setGeometry(rect());
    m_label->setAlignment(m_alignment);
    m_label->setMargin(LABEL_MARGIN);
    m_label->setText(text);
    m_label->setGeometry(QRect(QPoint(0, 0), box));

    // Largest size, from the laid-out one down, at which the text fits. The
    // font's line boxes rule out most sizes cheaply; the ink decides the rest.
    const QRect textRect = labelTextRect(m_label);
    const int flags = labelTextFlags(m_label);
    for (int pixels = m_font.pixelSize(); pixels >= m_minimumPixels; --pixels) {
        QFont font = m_font;
        font.setPixelSize(pixels);
        const QRect lines = QFontMetrics(font).boundingRect(textRect, flags, text);
        if (lines.height() > textRect.height() + pixels)
            continue;
        m_label->setFont(font);
        if (labelTextFits(m_label))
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
    const QRect lines = metrics.boundingRect(QRect(0, 0, width - 2 * SCROLL_MARGIN, 1 << 20),
                                             labelTextFlags(m_label), text);
    int height = std::max(box.height(), lines.height() + metrics.descent() + 2 * SCROLL_MARGIN);
    m_label->resize(width, height);
    while (!labelTextFits(m_label) && height < lines.height() + 4 * metrics.lineSpacing()) {
        height += metrics.lineSpacing();
        m_label->resize(width, height);
    }
    // The scroll area recomputes this itself once shown; set it now already.
    verticalScrollBar()->setRange(0, height - box.height());
    verticalScrollBar()->setPageStep(box.height());
    verticalScrollBar()->setValue(0);
}

}  // namespace veldantis
