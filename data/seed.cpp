/*
 * Builds a new store: buildNewStore opens a write transaction, runs every upgrade step from
 * version 0 and, if they succeed, has loadSeed insert the question bank and occupation table read
 * from compiled-in tab-separated resources, then commits. Any failure rolls back; SeedIncomplete
 * comes back as it is, every other failure as Unavailable with reason CannotWriteNew.
 */
#include "seed.h"

#include "engine.h"
#include "schema.h"
#include "sql.h"

#include <QFile>
#include <QStringList>

#include <utility>
#include <vector>

namespace veldantis::detail {

namespace {

// Rows of a tab-separated seed file; lines starting with '#' and blank lines
// are skipped.
std::vector<QStringList> readSeed(const QString& resource)
{
    std::vector<QStringList> rows;
    QFile file(resource);
    // A resource that cannot be opened yields no rows, which loadSeed then reports as
    // SeedIncomplete.
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

// A failure while the new store is written.
StoreError cannotWrite(const StoreError& cause)
{
    return StoreError::make(StoreError::Kind::Unavailable, Op::Open, Reason::CannotWriteNew, {}, {}, cause.detail);
}

}  // namespace

StoreError loadSeed(const QSqlDatabase& db)
{
    std::vector<QString> questions;
    // The question text is the fourth field; rows with fewer fields are dropped, as are occupation
    // rows with fewer than two.
    for (const QStringList& row : readSeed(QStringLiteral(":/seed/questions.tsv")))
        if (row.size() >= 4)
            questions.push_back(row.at(3));
    std::vector<std::pair<QString, QString>> occupations;
    for (const QStringList& row : readSeed(QStringLiteral(":/seed/occupations.tsv")))
        if (row.size() >= 2)
            occupations.emplace_back(row.at(0), row.at(1));
    // Checked before any insert: fewer than 60 questions or no occupations writes nothing.
    if (questions.size() < QUESTION_BANK_SIZE || occupations.empty())
        return StoreError::make(StoreError::Kind::Unavailable, Op::Open, Reason::SeedIncomplete);
    const QString addQuestion = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                    .arg(quoted(db::QUESTIONS), quoted(db::QUESTION_TEXT));
    for (const QString& text : questions)
        if (auto done = execute(db, addQuestion, {text}, Op::Open); !done)
            return done.error;
    const QString addOccupation = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                      .arg(quoted(db::OCCUPATIONS), quoted(db::CODE), quoted(db::JOBS));
    for (const auto& [code, jobs] : occupations)
        if (auto done = execute(db, addOccupation, {code, jobs}, Op::Open); !done)
            return done.error;
    return {};
}

StoreError buildNewStore(const QSqlDatabase& db, Engine& engine)
{
    if (StoreError e = engine.beginWrite(db, Op::Open); e.failed())
        return cannotWrite(e);
    StoreError e = upgrade(db, engine, 0, Op::Open);
    if (e.ok())
        e = loadSeed(db);
    // Kept as SeedIncomplete rather than wrapped, so the caller can tell a short seed from a
    // failed write.
    if (e.reason == Reason::SeedIncomplete) {
        engine.rollback(db);
        return e;
    }
    if (e.ok())
        e = engine.commit(db, Op::Open);
    if (e.failed()) {
        engine.rollback(db);
        return cannotWrite(e);
    }
    return {};
}

}  // namespace veldantis::detail
