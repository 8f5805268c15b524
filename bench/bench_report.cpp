// One student's PDF report, from the record to the finished file in memory:
// the occupation lookups on a seeded database, the layout, the fonts'
// subsets and the PDF. The first case runs once, in a process that has not
// drawn any text yet, so it pays for finding and loading the fonts too.

#include "reportfile.h"
#include "store.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace veldantis;

namespace {

Scores scoresCRIESA(std::array<int, TYPE_COUNT> values)
{
    Scores scores;
    scores.values = values;
    return scores;
}

struct Fixture {
    QTemporaryDir dir;
    Store store{StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb")))};
    Fixture() { store.open(); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void writeOne(benchmark::State& state, const Scores& scores)
{
    Store& store = fixture().store;
    qint64 bytes = 0;
    for (auto _ : state) {
        ReportInput input{ResultRecord::fromScores(QStringLiteral("王小丽"), scores),
                          QDateTime::currentDateTime(), QDate::currentDate(), {}};
        input.occupations = lookUpOccupations(store, input.record).occupations;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(writeReportPdf(buffer, input));
        bytes = buffer.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}

void BM_ReportFirstInProcess(benchmark::State& state)
{
    writeOne(state, scoresCRIESA({1, 9, 7, 2, 3, 5}));
}
void BM_ReportOneCode(benchmark::State& state)
{
    writeOne(state, scoresCRIESA({1, 9, 7, 2, 3, 5}));
}
void BM_ReportTwoCodes(benchmark::State& state)
{
    writeOne(state, scoresCRIESA({1, 9, 6, 2, 3, 6}));
}
void BM_Report120Codes(benchmark::State& state)
{
    writeOne(state, scoresCRIESA({5, 5, 5, 5, 5, 5}));
}

}  // namespace

BENCHMARK(BM_ReportFirstInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportOneCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportTwoCodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Report120Codes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    fixture();  // the database is made before the first case is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
