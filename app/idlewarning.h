#pragma once

#include <QLabel>

namespace veldantis {

// The idle seat's countdown, over the middle of the window while it runs.
// It takes no focus: the key or click that cancels it goes where it was meant.
class IdleWarning : public QLabel {
    Q_OBJECT
public:
    explicit IdleWarning(QWidget* window);

    void showCountdown(int secondsLeft);
};

}  // namespace veldantis
