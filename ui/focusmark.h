#pragma once

#include <QFocusFrame>

namespace veldantis {

inline constexpr int FOCUS_MARK_WIDTH = 2;

// A clearly visible mark around whichever control of `window` has the
// keyboard focus: a FOCUS_MARK_WIDTH px line in the program's blue just
// outside the control, so it covers none of it.
class FocusMark : public QFocusFrame {
    Q_OBJECT
public:
    explicit FocusMark(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow(QWidget* focused);

    QWidget* m_window = nullptr;
};

}  // namespace veldantis
