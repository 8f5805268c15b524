# The computer-room load test: a plain program (no Google Benchmark), run by hand.
qt_add_executable(bench_seats bench_seats.cpp)
target_link_libraries(bench_seats PRIVATE vd_data)
