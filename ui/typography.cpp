#include "typography.h"

#include "fontrules.h"
#include "latinfaces.h"

#include <QFontDatabase>
#include <QStringList>

namespace veldantis {

namespace {

struct Substitution {
    QString face;
    QStringList replacements;  // free faces from Debian's font packages
};

// The CJK faces' own Latin letters are poor ("l" looks like "1", "O" like "0"),
// so each family lists a Latin face first and Chinese falls through to the CJK
// face. A family's line height comes from the first face in its list: 黑体
// takes Liberation Sans, shorter than WenQuanYi; 宋体 and 楷体 take the serif
// faces the program carries, cut to the line height of UMing and KaitiM.
const QStringList LATIN_SANS{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};

}  // namespace

void installFontSubstitutions()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Before any face is resolved: the 楷体 faces are drawn from outlines.
    loadFontRules();
    registerLatinFaces();

    const Substitution substitutions[] = {
        {FACE_SONG, {LATIN_SONG, QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                     QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")}},
        {FACE_HEI, LATIN_SANS + QStringList{QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                                            QStringLiteral("AR PL UMing CN")}},
        {FACE_KAI, {LATIN_KAI, QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")}},
    };
    const QStringList installedFamilies = QFontDatabase::families();
    for (const auto& s : substitutions) {
        if (installedFamilies.contains(s.face))
            continue;
        QFont::insertSubstitutions(s.face, s.replacements);
    }
}

QFont layoutFont(const QString& face, int pixels, bool bold)
{
    installFontSubstitutions();
    QFont font(face);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
    return font;
}

QFont defaultFont()
{
    return layoutFont(FACE_SONG, DEFAULT_FONT_PIXELS);
}

}  // namespace veldantis
