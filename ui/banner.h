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

// 图片框7: the animated banner. The first pointer movement after each entry
// opens the advertised page; leaving re-arms it, so one sweep opens one tab.
class BannerLabel : public QLabel {
    Q_OBJECT
public:
    explicit BannerLabel(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_armed = true;
};

}  // namespace veldantis
