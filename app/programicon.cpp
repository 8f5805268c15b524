#include "programicon.h"

#include <QIconEngine>
#include <QPainter>

#include <array>

namespace veldantis {

namespace {

constexpr std::array SIZES{16, 24, 32, 48, 64, 72, 96, 128, 256};

QString fileOf(int size)
{
    return QStringLiteral(":/icon/veldantis-%1.png").arg(size);
}

class IconFiles final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // One of our sizes, as it is: what an icon of the nine files gives,
        // without the copy such an icon leaves in Qt's pixmap cache.
        for (const int side : SIZES)
            if (size == QSize(side, side) && mode == QIcon::Normal)
                return QPixmap::fromImage(QImage(fileOf(side)));
        return decoded().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        for (const int side : SIZES)
            if (size == QSize(side, side))
                return size;
        return decoded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : SIZES)
            sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine* clone() const override { return new IconFiles; }
    QString key() const override { return QStringLiteral("VeldantisIconFiles"); }
    bool isNull() override { return false; }

private:
    // The icon of all nine files, for what the window system rarely asks.
    static QIcon decoded()
    {
        QIcon icon;
        for (const int side : SIZES)
            icon.addFile(fileOf(side), QSize(side, side));
        return icon;
    }
};

}  // namespace

QIcon programIcon()
{
    return QIcon(new IconFiles);
}

}  // namespace veldantis
