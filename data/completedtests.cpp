#include "completedtests.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

namespace veldantis {

using namespace detail;

namespace {

// The stored text 'YYYY-MM-DDTHH:MM:SSZ': fixed width, so comparing the text
// compares the times.
QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

QDateTime fromUtcText(const QVariant& value)
{
    if (value.isNull())
        return {};
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    return time.isValid() ? time.toUTC() : QDateTime();
}

}  // namespace

namespace {

// The tests matching `conditions` (with their `values`), in `order`, at most `limit` (0: all).
StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const QStringList& conditions,
                                                    const QVariantList& values, const QString& order, int limit)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    if (store.schemaVersion() < 2)
        return std::vector<CompletedTest>();  // the record starts with the first write of this version

    QStringList fields{quoted(db::USER_ID), quoted(db::USER_NAME), quoted(db::STARTED), quoted(db::COMPLETED)};
    for (const QString& score : db::SCORE_FIELDS)
        fields << quoted(score);
    fields << quoted(db::CODE);
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    const QString limited = limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4%5")
                                     .arg(fields.join(QStringLiteral(", ")), quoted(db::TESTS), where, order, limited),
                                 values, Op::ReadTable);
    if (!rows) {
        StoreError e = rows.error;
        e.subject = db::TESTS;
        e.location = store.location();
        return e;
    }
    std::vector<CompletedTest> tests;
    tests.reserve(rows->size());
    for (const Row& row : *rows) {
        CompletedTest t;
        t.userId = row.at(0).toLongLong();
        t.userName = row.at(1).toString();
        t.startedAt = fromUtcText(row.at(2));
        t.completedAt = fromUtcText(row.at(3));
        for (int i = 0; i < int(t.scoresCRIESA.size()); ++i)
            t.scoresCRIESA[i] = row.at(4 + i).toInt();
        t.codeText = row.at(10).toString();
        tests.push_back(std::move(t));
    }
    return tests;
}

}  // namespace

StoreResult<std::vector<CompletedTest>> completedTests(Store& store, const QDateTime& from,
                                                       const QDateTime& until)
{
    QStringList conditions;
    QVariantList values;
    if (from.isValid()) {
        conditions << quoted(db::COMPLETED) + QStringLiteral(" >= ?");
        values << utcText(from);
    }
    if (until.isValid()) {
        conditions << quoted(db::COMPLETED) + QStringLiteral(" < ?");
        values << utcText(until);
    }
    return selectTests(store, conditions, values,
                       QStringLiteral("%1, %2").arg(quoted(db::COMPLETED), quoted(db::ID)), 0);
}

StoreResult<std::optional<CompletedTest>> latestCompletedTest(Store& store, const QString& userName)
{
    auto tests = selectTests(store, {quoted(db::USER_NAME) + QStringLiteral(" = ?")}, {userName},
                             QStringLiteral("%1 DESC, %2 DESC").arg(quoted(db::COMPLETED), quoted(db::ID)), 1);
    if (!tests)
        return tests.error;
    if (tests->empty())
        return std::optional<CompletedTest>();
    return std::optional<CompletedTest>(std::move(tests->front()));
}

}  // namespace veldantis
