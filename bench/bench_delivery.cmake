ky_bench(bench_delivery SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DeliveryBench.cpp LIBS KyCommonAPI)
