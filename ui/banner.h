#pragma once

#include <QLabel>
#include <QUrl>

namespace veldantis {

// What the banner advertises: the career-planning guide shipped inside the
// program. A qrc: page is copied to the cache folder and opened from there,
// so it works without internet; any other address is opened as it is.
inline const QString BANNER_ADDRESS = QStringLiteral("qrc:/guide/guide.html");

// The address the banner opens, after copying a built-in page out if needed.
QUrl bannerTarget();

// Opens the guide the banner advertises, through the message seam; when the
// system cannot open it, shows it in a window of `owner`'s window instead.
void openGuide(QWidget* owner = nullptr);

// 图片框7: the animated banner. A click opens the advertised page. While
// hover opening is on (the default), the first pointer movement after each
// entry opens it too; leaving re-arms it, so one sweep opens one tab.
class BannerLabel : public QLabel {
    Q_OBJECT
public:
    explicit BannerLabel(QWidget* parent = nullptr);

    // A school turns this off so that a pointer passing by opens nothing.
    void setOpensOnHover(bool on) { m_opensOnHover = on; }
    bool opensOnHover() const { return m_opensOnHover; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_armed = true;
    bool m_opensOnHover = true;
    bool m_pressed = false;
};

}  // namespace veldantis
