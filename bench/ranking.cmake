vd_add_benchmark(bench_ranking LIBS vd_results)
