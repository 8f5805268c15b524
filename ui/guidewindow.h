#pragma once

#include <QDialog>

class QTextBrowser;

namespace veldantis {

// The built-in guide in a window of the program, for seats where the system
// cannot open it in a browser. It scrolls by keyboard and wheel and closes
// with Escape or its 关闭 button.
class GuideWindow : public QDialog {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

    // Shows the one guide window of `owner`'s window, making it when needed.
    static GuideWindow* showFor(QWidget* owner);

private:
    QTextBrowser* m_browser = nullptr;
};

}  // namespace veldantis
