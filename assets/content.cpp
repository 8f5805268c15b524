/*
 * Reads texts compiled in as Qt resources; a resource that cannot be opened yields an empty
 * string.
 */
#include "content.h"

#include <QFile>

namespace veldantis {

QString assetText(const QString& name)
{
    QFile file(QStringLiteral(":/texts/%1.txt").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString typeDescription(QChar letter, TypeColumn column)
{
    static const char* const columnNames[] = {"traits", "environment", "majors"};
    // The enum value indexes columnNames, so the two orders must match: 'R' with Environment reads
    // ":/texts/types/R_environment.txt".
    return assetText(QStringLiteral("types/%1_%2")
                         .arg(letter)
                         .arg(QLatin1String(columnNames[static_cast<int>(column)])));
}

}  // namespace veldantis
