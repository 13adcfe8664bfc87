# The Lua bridge against a direct call and against a plain Lua C function;
# links Debian's Lua 5.4 and the adapter of the script tests.
include(${CMAKE_SOURCE_DIR}/cmake/KyLua.cmake)
ky_bench(bench_lua
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/LuaBridgeBench.cpp ${CMAKE_SOURCE_DIR}/tests/script/support/LuaAdapter.cpp
  LIBS KyCommonAPI KyLua54)
target_include_directories(bench_lua PRIVATE ${CMAKE_SOURCE_DIR}/tests/script)
