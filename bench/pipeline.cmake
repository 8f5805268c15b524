vd_add_benchmark(bench_pipeline LIBS vd_gui Qt6::Sql)
