ky_bench(bench_convert SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ConvertBench.cpp LIBS KyCommonAPI)
# The benchmark's record is declared in schema/bench/ and generated only here.
ky_generated_sources(bench_convert ONLY bench/)
