#include "roster.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <QHash>

namespace veldantis {

using namespace detail;

namespace {

bool hasRoster(Store& store)
{
    return store.schemaVersion() >= 4;
}

StoreError located(Store& store, StoreError e, const QString& subject)
{
    e.subject = subject;
    e.location = store.location();
    return e;
}

RosterEntry rosterEntry(const Row& row)
{
    return {row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(), row.value(3).toString(),
            row.value(4).isNull() ? 0 : row.value(4).toLongLong()};
}

QString rosterColumns()
{
    return QStringList{quoted(db::ID), quoted(db::STUDENT_NO), quoted(db::FULL_NAME), quoted(db::CLASS_NAME),
                       quoted(db::USER_ID)}
        .join(QStringLiteral(", "));
}

}  // namespace

StoreResult<std::vector<RosterEntry>> readRoster(Store& store)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    if (!hasRoster(store))
        return std::vector<RosterEntry>();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(rosterColumns(), quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                 {}, Op::ReadTable);
    if (!rows)
        return located(store, rows.error, db::ROSTER);
    std::vector<RosterEntry> entries;
    entries.reserve(rows->size());
    for (const Row& row : *rows)
        entries.push_back(rosterEntry(row));
    return entries;
}

StoreResult<std::optional<RosterEntry>> findRosterEntry(Store& store, const QString& studentNo)
{
    if (StoreError e = store.requireOpen(Op::FindUser); e.failed())
        return e;
    if (!hasRoster(store))
        return std::optional<RosterEntry>();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                     .arg(rosterColumns(), quoted(db::ROSTER), quoted(db::STUDENT_NO)),
                                 {studentNo}, Op::FindUser);
    if (!rows)
        return located(store, rows.error, db::ROSTER);
    if (rows->empty())
        return std::optional<RosterEntry>();
    return std::optional<RosterEntry>(rosterEntry(rows->front()));
}

StoreResult<std::vector<AccountEntry>> readAccounts(Store& store)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    QStringList columns{quoted(db::ID), quoted(db::NAME), quoted(db::RESULT)};
    for (const QString& field : db::SCORE_FIELDS)
        columns << quoted(field);
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(columns.join(QStringLiteral(", ")), quoted(db::USERS), quoted(db::ID)),
                                 {}, Op::ReadTable);
    if (!rows)
        return located(store, rows.error, db::USERS);
    QHash<QString, int> kept;
    if (store.schemaVersion() >= 3) {
        const auto counts = selectRows(store.connection(),
                                       QStringLiteral("SELECT %1, COUNT(*) FROM %2 GROUP BY %1")
                                           .arg(quoted(db::NAME), quoted(db::PROGRESS)),
                                       {}, Op::ReadTable);
        if (!counts)
            return located(store, counts.error, db::PROGRESS);
        for (const Row& row : *counts)
            kept.insert(row.value(0).toString(), row.value(1).toInt());
    }
    std::vector<AccountEntry> accounts;
    accounts.reserve(rows->size());
    for (const Row& row : *rows) {
        AccountEntry a;
        a.id = row.value(0).toLongLong();
        a.name = row.value(1).toString();
        a.keptAnswers = kept.take(a.name);  // the answers belong to the first row of a name
        a.savedCode = row.value(2).toString();
        for (int i = 0; i < int(a.scoresCRIESA.size()); ++i)
            a.scoresCRIESA[size_t(i)] = row.value(3 + i).toInt();
        accounts.push_back(std::move(a));
    }
    return accounts;
}

}  // namespace veldantis
