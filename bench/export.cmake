vd_add_benchmark(bench_export LIBS vd_export)
