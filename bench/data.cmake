vd_add_benchmark(bench_database LIBS vd_data vd_results)
