ky_bench(bench_nqlist SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/NqListBench.cpp LIBS KyNative)
