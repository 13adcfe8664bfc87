ky_bench(runtime_delivery SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RuntimeDeliveryBench.cpp LIBS KyPlatform)
