// Keeping one answer of a test under way: one 下一题 or 上一题 press with the
// resume setting on, written to a seeded holland.mdb in its own transaction,
// with the journal the program chooses for the folder (the label says which
// and the synchronous setting of the answers' transactions). Argument 0: in
// a temporary folder; set BENCH_FOLDER to measure another folder (a network
// share, a spinning disk).

#include "answerkeeper.h"
#include "session.h"
#include "store.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace veldantis;

namespace {

void BM_KeepOneAnswer(benchmark::State& state)
{
    const QByteArray folder = qgetenv("BENCH_FOLDER");
    QTemporaryDir dir(folder.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench-XXXXXX")
                                       : QString::fromLocal8Bit(folder) + QStringLiteral("/bench-XXXXXX"));
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    if (store.open().failed() || !store.addUser(QStringLiteral("student"), QStringLiteral("h")))
        std::abort();
    const auto questions = store.questions();
    if (!questions)
        std::abort();
    Session session;
    session.start(QStringLiteral("student"), *questions);
    AnswerKeeper keeper(store);
    bool forward = true;
    for (auto _ : state) {
        // Forward to question 59 and back again: every press changes one answer.
        if (forward && session.questionNo() == QUESTION_COUNT)
            forward = false;
        if (!forward && session.questionNo() == 1)
            forward = true;
        if (forward)
            session.confirm(session.questionNo() % 2 ? Answer::Yes : Answer::No);
        else
            session.stepBack();
        if (keeper.save(session).failed())
            std::abort();
    }
    QSqlQuery q(store.connection());
    QString label;
    if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
        label = q.value(0).toString();
    if (q.exec(QStringLiteral("PRAGMA synchronous")) && q.next())
        label += QStringLiteral(" synchronous=%1").arg(q.value(0).toInt() == 1 ? QStringLiteral("NORMAL")
                                                                                : QStringLiteral("FULL"));
    state.SetLabel(label.toStdString());
}
BENCHMARK(BM_KeepOneAnswer)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
