#include "fontrules.h"

#include <QFile>
#include <QtDebug>

#include <fontconfig/fontconfig.h>

namespace veldantis {

bool loadFontRules()
{
    static const bool loaded = [] {
        QFile file(QStringLiteral(":/fonts/kai-outlines.conf"));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Cannot read the font rules %s", qPrintable(file.fileName()));
            return false;
        }
        const QByteArray rules = file.readAll();
        // Qt resolves every font through fontconfig's current configuration,
        // so rules added there reach the faces Qt draws.
        const bool ok = FcConfigParseAndLoadFromMemory(
                            FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue) == FcTrue;
        if (!ok)
            qWarning("fontconfig refused the font rules %s", qPrintable(file.fileName()));
        return ok;
    }();
    return loaded;
}

}  // namespace veldantis
