// The result pipeline minus its notices, at six equal scores (120 candidate
// codes) over an occupation table of 10,000 rows: the record, the store's
// save and lookups, and the two result pages showing it.

#include "detailpage.h"
#include "personalitypage.h"
#include "resultrecord.h"
#include "store.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace veldantis;

namespace {

constexpr int OCCUPATION_ROWS = 10000;

// Tops the 结果 table up to OCCUPATION_ROWS rows in one transaction. It counts the rows the opened
// store already holds and inserts only the rest.
void fillOccupations(const QString& path)
{
    const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM \"结果\""));
        count.next();
        const int existing = count.value(0).toInt();
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO \"结果\"(\"代码\", \"职业\") VALUES (?, ?)"));
        const QString letters = QStringLiteral("CRIESA");
        for (int i = existing; i < OCCUPATION_ROWS; ++i) {
            // Codes that never match most of the time, now and then a real one.
            const QString code = i % 10 == 0 ? QString(letters[i % 6]) + letters[(i / 6) % 6] + letters[(i / 36) % 6]
                                             : QStringLiteral("X%1").arg(i);
            insert.addBindValue(code);
            insert.addBindValue(QStringLiteral("职业%1、工程师、教师、会计、设计师").arg(i));
            insert.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
}

void BM_ResultPipelineSixEqualScores(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    // The store is opened before filling, so the 结果 table exists and its existing rows are
    // counted.
    Store store(StoreLocation::fromString(path));
    store.open();
    store.addUser(QStringLiteral("student"), QStringLiteral("$argon2id$precomputed"));
    fillOccupations(path);

    PersonalityPage personality;
    DetailPage detail;
    Scores scores;
    scores.values = {5, 5, 5, 5, 5, 5};
    // Each iteration builds a fresh record, shows it on the detail page, saves it and looks up its
    // occupations, then shows those on the personality page. The saved records pile up in the
    // store across iterations.
    for (auto _ : state) {
        const ResultRecord record = ResultRecord::fromScores(QStringLiteral("student"), scores);
        detail.showResult(record);
        const ResultStorage storage = storeResult(store, record);
        personality.showResult(record, storage.occupations);
        // A failed save or lookup marks the run as an error instead of timing a pipeline that did
        // not finish.
        if (storage.saveError.failed() || storage.lookupError.failed())
            state.SkipWithError("the pipeline failed");
    }
}
BENCHMARK(BM_ResultPipelineSixEqualScores)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets be built without a display, unless QT_QPA_PLATFORM
    // already names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
