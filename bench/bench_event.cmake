ky_bench(bench_event SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/EventBench.cpp LIBS KyFrontEnd)
