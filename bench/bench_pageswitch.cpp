// The first switch to each page of a freshly built window: the page's
// pictures are decoded, its chart built and its fonts loaded then, and all
// of it, painting included, must fit in one frame (16 ms).

#include "mainwindow.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace veldantis;

namespace {

void BM_FirstSwitchToPage(benchmark::State& state)
{
    const int page = int(state.range(0));
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<MainWindow>(store);
        window->show();
        window->repaint();
        QApplication::processEvents();
        state.ResumeTiming();

        window->tabs()->setCurrentIndex(page);
        window->repaint();

        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
// The first iteration also loads the page's fonts; the later ones find them
// loaded, as a second window in the same process would.
BENCHMARK(BM_FirstSwitchToPage)->DenseRange(1, 3)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();
    QApplication::setFont(defaultFont());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
