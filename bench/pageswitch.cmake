vd_add_benchmark(bench_pageswitch LIBS vd_app)
