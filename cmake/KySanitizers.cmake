# KY_SANITIZE applies to the whole build, so that library and tests agree.
# Sanitized trees are for testing only: line tables (-g1) serve the reports,
# and under AddressSanitizer position-dependent code spares every test program
# the dynamic relocations of the checks' metadata, a third of its size.
if(KY_SANITIZE)
  if("address" IN_LIST KY_SANITIZE)
    set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
    include(CheckPIESupported)
    check_pie_supported()
  endif()
  string(REPLACE ";" "," _ky_san "${KY_SANITIZE}")
  add_compile_options(-fsanitize=${_ky_san} -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${_ky_san})
  if("undefined" IN_LIST KY_SANITIZE)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# KY_FUZZ checks the whole build with AddressSanitizer and
# UndefinedBehaviorSanitizer. libFuzzer's coverage (KY_FUZZ_COVERAGE) goes
# only to the sources that fuzz/CMakeLists.txt names: libFuzzer scans every
# counter of the program after every input, and the generated units that no
# target drives would make up most of them. The fuzz targets add libFuzzer's
# driver when they link.
if(KY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KY_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -g1)
  set(KY_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=address,undefined)
endif()
