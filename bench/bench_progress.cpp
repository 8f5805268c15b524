// Keeping one answer of a test under way: one 下一题 or 上一题 press with the
// resume setting on, written to a seeded holland.mdb in its own transaction.
// Argument 0: the connection as the program opens it (rollback journal,
// synchronous=FULL); 1: synchronous=NORMAL; 2: journal_mode=TRUNCATE with
// synchronous=NORMAL; 3: journal_mode=WAL with synchronous=NORMAL.

#include "answerkeeper.h"
#include "session.h"
#include "store.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace veldantis;

namespace {

void BM_KeepOneAnswer(benchmark::State& state)
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    if (store.open().failed() || !store.addUser(QStringLiteral("student"), QStringLiteral("h")))
        std::abort();
    QSqlQuery q(store.connection());
    const int variant = int(state.range(0));
    if (variant == 2 && !q.exec(QStringLiteral("PRAGMA journal_mode = TRUNCATE")))
        std::abort();
    if (variant == 3 && !q.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        std::abort();
    if (variant >= 1 && !q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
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
}
BENCHMARK(BM_KeepOneAnswer)
    ->DenseRange(0, 3)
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
