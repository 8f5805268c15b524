#include "latinfaces.h"

#include <QFontDatabase>
#include <QtDebug>

namespace veldantis {

void registerLatinFaces()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char* file : {":/fonts/VeldantisLatinSong.ttf", ":/fonts/VeldantisLatinKai.ttf"}) {
        // Without it Latin text falls back to the CJK face's own letters.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qWarning("Cannot load the font %s", file);
    }
}

}  // namespace veldantis
