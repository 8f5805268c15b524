/*
 * A hidden label, fixed at 420 by 90 pixels in the middle of its window, shows the idle countdown
 * text that SeatRules gives for the seconds left.
 */
#include "idlewarning.h"

#include "seatrules.h"
#include "typography.h"

#include <QAccessible>

namespace veldantis {

namespace {
constexpr QSize WARNING_SIZE{420, 90};
}  // namespace

IdleWarning::IdleWarning(QWidget* window) : QLabel(window)
{
    setObjectName(QStringLiteral("空闲提醒"));
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    QFont font = defaultFont();
    font.setPixelSize(16);
    setFont(font);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel { background: #fff8d6; color: #a00000; border: 2px solid #a00000; }"));
    // Centred once, from the window's size at construction.
    setGeometry(QRect(QPoint((window->width() - WARNING_SIZE.width()) / 2,
                             (window->height() - WARNING_SIZE.height()) / 2),
                      WARNING_SIZE));
    hide();
}

void IdleWarning::showCountdown(int secondsLeft)
{
    const QString text = SeatRules::warningText(secondsLeft);
    setText(text);
    setAccessibleName(text);
    // Only the first call of a countdown shows it, raises it and sends one accessibility alert;
    // later calls only change the text.
    if (isHidden()) {
        show();
        raise();
        if (QAccessible::isActive()) {
            QAccessibleEvent alert(this, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
    }
}

}  // namespace veldantis
