// The result pipeline minus its notice, at six equal scores (120 candidate
// codes) over an occupation table of 10,000 rows.

#include "assessmentdatabase.h"
#include "detailpage.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "personalitypage.h"
#include "resultpipeline.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace veldantis;

namespace {

constexpr int OCCUPATION_ROWS = 10000;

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
    setMessageHandler([](const QString&, const QString&) {});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    MainWindow window(path);
    AssessmentDatabase& db = window.database();
    db.openAssessmentDatabase();
    db.addUserIfAbsent(QStringLiteral("student"), QStringLiteral("$argon2id$precomputed"));
    fillOccupations(path);

    AppState& appState = window.state();
    appState.currentUserName = QStringLiteral("student");
    appState.scores.values = {5, 5, 5, 5, 5, 5};
    const ResultPages pages{window.tabs(), window.findChild<PersonalityPage*>(),
                            window.findChild<DetailPage*>()};
    for (auto _ : state) {
        const ResultOutcome outcome = fillAndStoreResult(appState, db, pages);
        if (!outcome.saveError.isEmpty() || !outcome.lookupError.isEmpty())
            state.SkipWithError("the pipeline failed");
    }
    setMessageHandler({});
}
BENCHMARK(BM_ResultPipelineSixEqualScores)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
