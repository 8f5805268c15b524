// The counselor's reports over 10,000 completed tests: the whole CSV export
// (open, read, format, write through QSaveFile) and the summary.

#include "reportcommand.h"
#include "store.h"
#include "summary.h"
#include "testselection.h"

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

constexpr int TESTS = 10000;
constexpr int STUDENTS = 2500;  // four tests each

// A store with STUDENTS users and TESTS completed tests spread over a term,
// inserted through a plain connection in one transaction.
class CompletedTests {
public:
    // Opening a Store first creates the schema. Its scope ends before the plain connection opens,
    // so only the filler connection writes the rows.
    CompletedTests()
    {
        {
            Store store(StoreLocation::fromString(path()));
            if (store.open().failed())
                std::abort();
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filler"));
        db.setDatabaseName(path());
        if (!db.open())
            fail(db.lastError());
        QSqlQuery q(db);
        // Everything from here to COMMIT is one transaction, so all 12,500 inserts land in a
        // single commit.
        q.exec(QStringLiteral("BEGIN"));
        if (!q.prepare(QStringLiteral("INSERT INTO \"用户\" (\"name\", \"password\") VALUES (?, 'h')")))
            fail(q.lastError());
        for (int i = 0; i < STUDENTS; ++i) {
            q.addBindValue(QStringLiteral("学生%1").arg(i));
            if (!q.exec())
                fail(q.lastError());
        }
        if (!q.prepare(QStringLiteral("INSERT INTO \"测评记录\" (\"用户id\", \"用户名\", \"开始时间\", \"完成时间\", "
                                      "\"C\", \"R\", \"I\", \"E\", \"S\", \"A\", \"代码\") "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
            fail(q.lastError());
        const QDateTime termStart(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < TESTS; ++i) {
            // Tests go round the students in turn: test i belongs to student i % 2500, so each
            // student gets four (student 7 gets tests 7, 2507, 5007 and 7507).
            const int student = i % STUDENTS;
            // Completions are ten minutes apart. Test 9999 finishes 5,999,400 s after the term
            // start, about 69 days in, and each test started twenty minutes before it finished.
            const QDateTime done = termStart.addSecs(qint64(i) * 600);
            // student + 1 is bound as 用户id, pairing the test with the row 学生<student> inserted
            // above.
            q.addBindValue(student + 1);
            q.addBindValue(QStringLiteral("学生%1").arg(student));
            q.addBindValue(done.addSecs(-1200).toString(Qt::ISODate));
            q.addBindValue(done.toString(Qt::ISODate));
            // The six scores cycle through 0–10: for i = 1 they are 1, 4, 7, 10, 2, 5.
            for (int t = 0; t < 6; ++t)
                q.addBindValue((i + t * 3) % 11);
            // Every seventh test carries two codes joined by 、, and the rest carry a single code.
            q.addBindValue(i % 7 == 0 ? QStringLiteral("RIA、IRA") : QStringLiteral("SEC"));
            if (!q.exec())
                fail(q.lastError());
        }
        q.exec(QStringLiteral("COMMIT"));
    }
    // The connection name is released here, after the constructor's QSqlDatabase handle has gone
    // out of scope.
    ~CompletedTests() { QSqlDatabase::removeDatabase(QStringLiteral("filler")); }

    QString path() const { return m_dir.filePath(QStringLiteral("holland.mdb")); }
    QString output() const { return m_dir.filePath(QStringLiteral("export.csv")); }

private:
    static void fail(const QSqlError& error)
    {
        std::fprintf(stderr, "filling the store: %s\n", qPrintable(error.text()));
        std::abort();
    }
    QTemporaryDir m_dir;
};

// Created in main after QCoreApplication and reset before main returns, so the connection and the
// temporary directory are torn down while the application still exists.
std::unique_ptr<CompletedTests> g_tests;

void BM_ExportCsv(benchmark::State& state)
{
    ReportRequest request;
    request.output = g_tests->output();
    // Each iteration reruns the whole report and overwrites the same CSV file. A non-zero exit
    // code marks the run as an error.
    for (auto _ : state)
        if (runReport(request, g_tests->path()) != 0)
            state.SkipWithError("export failed");
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

void BM_Summary(benchmark::State& state)
{
    for (auto _ : state) {
        // The store is opened inside the loop, so the timing covers opening it as well as reading
        // and summarising.
        Store store(StoreLocation::fromString(g_tests->path()));
        if (store.open().failed())
            state.SkipWithError("open failed");
        const TestFilter filter;
        const auto tests = selectTests(store, filter);
        // The default filter must return every one of the 10,000 tests.
        if (!tests || tests->size() != size_t(TESTS))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(summaryText(*tests, filter));
    }
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The store is filled before RunSpecifiedBenchmarks, so the filling stays outside every
    // timing.
    g_tests = std::make_unique<CompletedTests>();
    benchmark::RunSpecifiedBenchmarks();
    g_tests.reset();
    benchmark::Shutdown();
    return 0;
}
