# The four layers, bottom up. Arrows point down only:
#   KyNative    native world shared with the run time (platform/native, src/base, native model)
#   KyFrontEnd  the front ends' object model (platform/frontend, namespace fe)
#   KyPlatform  stand-ins of the run time and its sibling libraries (platform/runtime)
#   KyCommonAPI the bridge: twins, conversions, bridge, services, script
# Each folder adds its own sources with ky_add_sources, so a new file needs no
# edit here.

set(KY_INCLUDE_ROOTS
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/platform>
  $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/src>
  $<BUILD_INTERFACE:${KY_GEN_DIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/KyCommonAPI>)

foreach(_layer KyNative KyFrontEnd KyPlatform KyCommonAPI)
  # A layer that has no sources of its own yet still builds from this anchor.
  set(_anchor ${KY_GEN_DIR}/anchors/${_layer}.cpp)
  if(NOT EXISTS ${_anchor})
    file(WRITE ${_anchor} "// Keeps the ${_layer} layer a valid library while it has no sources.\n")
  endif()
  add_library(${_layer} STATIC ${_anchor})
  add_library(KyCommonAPI::${_layer} ALIAS ${_layer})
  target_include_directories(${_layer} PUBLIC ${KY_INCLUDE_ROOTS})
  target_compile_features(${_layer} PUBLIC cxx_std_20)
  ky_warnings(${_layer})
endforeach()

find_package(spdlog REQUIRED)
target_link_libraries(KyNative PUBLIC Threads::Threads spdlog::spdlog)
target_link_libraries(KyFrontEnd PUBLIC Threads::Threads)
target_link_libraries(KyPlatform PUBLIC KyNative)
target_link_libraries(KyCommonAPI PUBLIC KyNative KyFrontEnd KyPlatform)

# ky_add_sources(<layer> [DIR <dir>] [EXCLUDE <regex>])
# Adds every .cpp below <dir> (default: the calling folder) to <layer>.
function(ky_add_sources layer)
  cmake_parse_arguments(A "" "DIR;EXCLUDE" "" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${A_DIR}/*.cpp)
  if(A_EXCLUDE)
    list(FILTER _sources EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  target_sources(${layer} PRIVATE ${_sources})
endfunction()
