vd_add_benchmark(bench_pipeline LIBS vd_results_pages Qt6::Sql)
