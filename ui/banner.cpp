/*
 * Opens the career guide that the banner advertises. bannerTarget returns a non-qrc address
 * unchanged; for a qrc: page it writes the built-in resource to a file in the cache folder and
 * returns that file's URL. openGuide passes the result to openUrl and falls back to GuideWindow
 * when that fails. BannerLabel calls openGuide on a pointer move while armed with hover opening
 * on, or on a left press and release inside its rectangle; m_armed is set on enter and leave and
 * cleared on each open.
 */
#include "banner.h"

#include "guidewindow.h"
#include "messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QStandardPaths>

namespace veldantis {

QUrl bannerTarget()
{
    const QUrl address(BANNER_ADDRESS);
    if (address.scheme() != QStringLiteral("qrc"))
        return address;

    // A qrc: URL's path with ':' in front is the Qt resource name: qrc:/guide/guide.html is read
    // from :/guide/guide.html.
    const QString resource = QLatin1Char(':') + address.path();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    // Only the file name is kept, so the copy lands directly in the cache folder, for example
    // <cache>/guide.html.
    const QString copy = QDir(folder).filePath(QFileInfo(address.path()).fileName());

    QFile source(resource);
    QFile target(copy);
    // Truncate, so a shorter page written over an older, longer copy leaves none of its tail
    // behind.
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        target.write(source.readAll());
    return QUrl::fromLocalFile(copy);
}

void openGuide(QWidget* owner)
{
    if (!openUrl(bannerTarget()))
        GuideWindow::showFor(owner);
}

BannerLabel::BannerLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("职业规划指南横幅"));
    setAccessibleDescription(QStringLiteral("动画横幅，单击打开程序自带的职业规划指南"));
}

void BannerLabel::enterEvent(QEnterEvent* event)
{
    m_armed = true;
    QLabel::enterEvent(event);
}

void BannerLabel::leaveEvent(QEvent* event)
{
    m_armed = true;
    QLabel::leaveEvent(event);
}

void BannerLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (m_armed && m_opensOnHover) {
        m_armed = false;
        openGuide(this);
    }
    QLabel::mouseMoveEvent(event);
}

void BannerLabel::mousePressEvent(QMouseEvent* event)
{
    // Only a left press counts; any other button clears m_pressed, so its release opens nothing.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void BannerLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click opens the guide, whatever the hover setting; a drag that ends
    // outside the banner does not.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // The hover of this visit has done its work already: one page per click.
        m_armed = false;
        openGuide(this);
    }
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
}

}  // namespace veldantis
