vd_add_benchmark(bench_report LIBS vd_report)
