# Debian's Lua 5.4 (liblua5.4-dev), for the script tests and the benchmark
# only: the library itself never links it. The C build of Lua is wanted, whose
# errors unwind with longjmp, as the run time's engine does.
find_path(KY_LUA54_INCLUDE_DIR lua.h PATH_SUFFIXES lua5.4 REQUIRED)
find_library(KY_LUA54_LIBRARY NAMES lua5.4 REQUIRED)
if(NOT TARGET KyLua54)
  add_library(KyLua54 INTERFACE IMPORTED)
  target_include_directories(KyLua54 INTERFACE ${KY_LUA54_INCLUDE_DIR})
  target_link_libraries(KyLua54 INTERFACE ${KY_LUA54_LIBRARY})
endif()
