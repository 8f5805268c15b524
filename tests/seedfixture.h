/*
 * Reads tab-separated seed resources into rows of cells, then turns those rows into question
 * records or occupation pairs by column position; it also lists every possible three-letter type
 * code. Both seed readers go through seedRows, so they filter lines the same way.
 */
#pragma once

// The seed files compiled into vd_data, read independently of the program's
// own reader.

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace veldantis::test {

struct QuestionSeed {
    int number = 0;
    QString type;
    QString keyed;
    QString text;
};

inline QList<QStringList> seedRows(const QString& resource)
{
    // An unreadable resource gives an empty list, which callers see as no seeds at all.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Chopping a trailing carriage return lets files with CRLF line endings split the same as
        // LF files.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines, including the one after a final newline, and lines starting with # are
        // skipped.
        if (!line.isEmpty() && !line.startsWith(u'#'))
            rows << line.split(u'\t');
    }
    return rows;
}

inline QList<QuestionSeed> seedQuestions()
{
    QList<QuestionSeed> questions;
    // value() gives an empty string for a missing column, so a short row yields number 0 and empty
    // fields.
    for (const QStringList& row : seedRows(QStringLiteral(":/seed/questions.tsv")))
        questions << QuestionSeed{row.value(0).toInt(), row.value(1), row.value(2), row.value(3)};
    return questions;
}

inline QList<QPair<QString, QString>> seedOccupations()
{
    QList<QPair<QString, QString>> rows;
    for (const QStringList& row : seedRows(QStringLiteral(":/seed/occupations.tsv")))
        rows << qMakePair(row.value(0), row.value(1));
    return rows;
}

// Every ordered choice of three different letters, C-R-I-E-S-A order.
inline QStringList allCodes()
{
    const QString letters = QStringLiteral("CRIESA");
    QStringList codes;
    // With three letters that differ pairwise this yields 6·5·4 = 120 codes, beginning "CRI",
    // "CRE".
    for (QChar a : letters)
        for (QChar b : letters)
            for (QChar c : letters)
                if (a != b && b != c && a != c)
                    codes << QString(a) + b + c;
    return codes;
}

}  // namespace veldantis::test
