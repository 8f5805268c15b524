/*
 * Draws a blue ring around whichever control of one window has the keyboard focus. The constructor
 * hooks the application's focus-change signal, so follow() retargets the inherited QFocusFrame on
 * every focus move. paintEvent then fills the margin ring that QFocusFrame sizes around that
 * control.
 */
#include "focusmark.h"

#include "controls.h"

#include <QApplication>
#include <QPainter>

namespace veldantis {

FocusMark::FocusMark(QWidget* window) : QFocusFrame(window), m_window(window)
{
    setObjectName(QStringLiteral("qt_focus_mark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusMark::follow(QWidget* focused)
{
    // Focus in another top-level window, or on the window itself, detaches the mark, so it never
    // rings a foreign control or the whole window.
    if (focused && focused != m_window && focused->window() == m_window)
        setWidget(focused);
    else
        setWidget(nullptr);
}

void FocusMark::paintEvent(QPaintEvent*)
{
    if (!widget())
        return;
    // QFocusFrame lies FOCUS_MARK_WIDTH px around its control (the style's
    // focus frame margins); the mark fills that ring.
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BLUE);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(FOCUS_MARK_WIDTH, FOCUS_MARK_WIDTH, -FOCUS_MARK_WIDTH,
                                       -FOCUS_MARK_WIDTH);
    // Top and bottom strips span the full width, and the sides cover only the inner rows, so the
    // corners are painted once. For a 100 x 30 frame the top is rows 0-1, the bottom rows 28-29,
    // and the sides rows 2-27 at columns 0-1 and 98-99.
    painter.drawRect(outer.left(), outer.top(), outer.width(), FOCUS_MARK_WIDTH);
    painter.drawRect(outer.left(), inner.bottom() + 1, outer.width(), FOCUS_MARK_WIDTH);
    painter.drawRect(outer.left(), inner.top(), FOCUS_MARK_WIDTH, inner.height());
    painter.drawRect(inner.right() + 1, inner.top(), FOCUS_MARK_WIDTH, inner.height());
}

}  // namespace veldantis
