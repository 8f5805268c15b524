#include "ranking.h"

#include <benchmark/benchmark.h>

using namespace veldantis;

// Six equal scores: the most codes (120) and the longest code text.
static void BM_RankTypes_SixEqual(benchmark::State& state)
{
    for (auto _ : state) {
        HollandResult r = rankTypes(5, 5, 5, 5, 5, 5);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RankTypes_SixEqual);

// Six different scores: a single code.
static void BM_RankTypes_Distinct(benchmark::State& state)
{
    for (auto _ : state) {
        HollandResult r = rankTypes(3, 9, 7, 1, 5, 2);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RankTypes_Distinct);

BENCHMARK_MAIN();
