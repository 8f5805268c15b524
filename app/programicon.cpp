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
        // An icon of the one file of that size picks what one of all nine
        // would pick for it.
        return decoded(size).pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        decoded(QSize()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        for (const int side : SIZES)
            if (size == QSize(side, side))
                return size;
        return decoded(QSize()).actualSize(size, mode, state);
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
    // The icon of the file of exactly `size`, or of all nine files.
    static QIcon decoded(const QSize& size)
    {
        QIcon icon;
        for (const int side : SIZES)
            if (size == QSize(side, side))
                icon.addFile(fileOf(side), size);
        if (icon.isNull())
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
