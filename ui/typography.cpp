#include "typography.h"

#include <QFontDatabase>
#include <QStringList>

namespace veldantis {

namespace {

struct Substitution {
    QString face;
    QStringList replacements;  // free faces from Debian's font packages
};

}  // namespace

void installFontSubstitutions()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;

    const Substitution substitutions[] = {
        {FACE_SONG, {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                     QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")}},
        {FACE_HEI, {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("AR PL UMing CN")}},
        {FACE_KAI, {QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai CN"),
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
