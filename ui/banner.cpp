#include "banner.h"

#include "messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace veldantis {

QUrl bannerTarget()
{
    const QUrl address(BANNER_ADDRESS);
    if (address.scheme() != QStringLiteral("qrc"))
        return address;

    const QString resource = QLatin1Char(':') + address.path();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QFileInfo(address.path()).fileName());

    QFile source(resource);
    QFile target(copy);
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        target.write(source.readAll());
    return QUrl::fromLocalFile(copy);
}

BannerLabel::BannerLabel(QWidget* parent) : QLabel(parent)
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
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
    if (m_armed) {
        m_armed = false;
        openUrl(bannerTarget());
    }
    QLabel::mouseMoveEvent(event);
}

}  // namespace veldantis
