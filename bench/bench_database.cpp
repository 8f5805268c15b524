#include "ranking.h"
#include "store.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace veldantis;

namespace {

constexpr int USER_ROWS = 100000;
constexpr int OCCUPATION_ROWS = 10000;

// One argon2id string stands in for every password: the lookup never
// verifies it, and 100,000 real hashes would take hours.
const QString SAMPLE_HASH = QStringLiteral(
    "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$"
    "qXQpY0rBDHm5o+3MGEwNtGL+7fGUHGEZBc2kCQnC5Rk");

// Six equal scores give every code there is: 120.
QStringList allCodes()
{
    return rankTypes(5, 5, 5, 5, 5, 5).candidateCodes;
}

void fail(const char* what, const QSqlError& error)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(error.text()));
    std::abort();
}

// A seeded holland.mdb with USER_ROWS users and OCCUPATION_ROWS rows of 结果,
// filled through a plain connection in one transaction each.
class LargeDatabase {
public:
    LargeDatabase()
    {
        {
            Store store(StoreLocation::fromString(path()));
            if (store.open().failed())
                std::abort();
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filler"));
            db.setDatabaseName(path());
            if (!db.open())
                fail("open", db.lastError());
            QSqlQuery q(db);
            q.exec(QStringLiteral("BEGIN"));
            if (!q.prepare(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\") VALUES (?, ?)")))
                fail("prepare", q.lastError());
            for (int i = 0; i < USER_ROWS; ++i) {
                q.bindValue(0, userName(i));
                q.bindValue(1, SAMPLE_HASH);
                if (!q.exec())
                    fail("insert user", q.lastError());
            }
            const QStringList codes = allCodes();
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"结果\"")) || !q.next())
                fail("count", q.lastError());
            const int seeded = q.value(0).toInt();
            q.finish();
            if (!q.prepare(QStringLiteral("INSERT INTO \"结果\" (\"代码\", \"职业\") VALUES (?, ?)")))
                fail("prepare", q.lastError());
            for (int i = seeded; i < OCCUPATION_ROWS; ++i) {
                q.bindValue(0, codes.at(i % codes.size()));
                q.bindValue(1, QStringLiteral("职业甲、职业乙、职业丙、职业丁、职业戊%1").arg(i));
                if (!q.exec())
                    fail("insert occupation", q.lastError());
            }
            if (!q.exec(QStringLiteral("COMMIT")))
                fail("commit", q.lastError());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("filler"));
    }

    QString path() const { return m_dir.filePath(QStringLiteral("holland.mdb")); }
    static QString userName(int i) { return QStringLiteral("学生%1").arg(i, 6, 10, QLatin1Char('0')); }

private:
    QTemporaryDir m_dir;
};

LargeDatabase& large()
{
    static LargeDatabase database;
    return database;
}

// Opening an existing file: the read-only check that it is ours, then the
// read-write connection.
void BM_OpenExisting(benchmark::State& state)
{
    const QString path = large().path();
    for (auto _ : state) {
        Store store(StoreLocation::fromString(path));
        const bool opened = store.open().ok();
        benchmark::DoNotOptimize(opened);
        if (!opened)
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond);

// Looking up one name among USER_ROWS: the first, the last and one absent.
void BM_FindUser(benchmark::State& state)
{
    Store store(StoreLocation::fromString(large().path()));
    store.open();
    const QString name = state.range(0) < 0 ? QStringLiteral("没有这个人")
                                            : LargeDatabase::userName(int(state.range(0)));
    for (auto _ : state) {
        auto user = store.findUser(name);
        benchmark::DoNotOptimize(user);
        if (state.range(0) >= 0 && !(user && *user))
            state.SkipWithError("user not found");
    }
}
BENCHMARK(BM_FindUser)->Arg(0)->Arg(USER_ROWS - 1)->Arg(-1)->Unit(benchmark::kMicrosecond);

// The occupation lookup of six equal scores: all 120 candidate codes over
// OCCUPATION_ROWS rows of 结果.
void BM_OccupationsForAllCodes(benchmark::State& state)
{
    Store store(StoreLocation::fromString(large().path()));
    store.open();
    const QStringList codes = allCodes();
    for (auto _ : state) {
        qsizetype lines = 0;
        for (const QString& code : codes)
            lines += store.occupationsFor(code).value.value_or(QStringList()).size();
        benchmark::DoNotOptimize(lines);
        if (lines != OCCUPATION_ROWS)
            state.SkipWithError("wrong number of rows");
    }
}
BENCHMARK(BM_OccupationsForAllCodes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    large();  // built once, outside the timings
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
