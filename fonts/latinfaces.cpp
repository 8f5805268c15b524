#include "latinfaces.h"

#include <QFontDatabase>
#include <QResource>
#include <QtDebug>

namespace veldantis {

void registerLatinFaces()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char* file : {":/fonts/VeldantisLatinSong.ttf", ":/fonts/VeldantisLatinKai.ttf"}) {
        // Stored uncompressed in the program: the font database reads the
        // face where it lies instead of keeping a copy of its own.
        const QResource resource(QString::fromLatin1(file));
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                              resource.size())
                                    : resource.uncompressedData();
        // Without it Latin text falls back to the CJK face's own letters.
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            qWarning("Cannot load the font %s", file);
    }
}

}  // namespace veldantis
