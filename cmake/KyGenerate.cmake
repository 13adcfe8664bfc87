# The schema generator (tools/kygen). It writes the C++ of schema/ into
# ${KY_GEN_DIR}/generated and rewrites a file only when its content changes,
# so an unchanged schema costs no recompilation.
#
# ky_generate(<name> [ONLY <areas...>] [SKIP <areas...>]
#             NATIVE_OUTPUTS <var> FRONTEND_OUTPUTS <var>
#             [PLATFORM_OUTPUTS <var>])
#
# Areas are schema paths without extension ("bench/", "records/patient").
# The generator is asked at configure time which files it writes (so that
# each lands in its target: the native side in KyNative, the run-time
# messages in KyPlatform, twins and conversions in KyCommonAPI) and runs at
# build time. Any change of a schema
# file or of the generator re-runs the configuration, so the lists follow.
function(ky_generate name)
  cmake_parse_arguments(G "" "NATIVE_OUTPUTS;FRONTEND_OUTPUTS;PLATFORM_OUTPUTS" "ONLY;SKIP" ${ARGN})
  set(_gen ${CMAKE_SOURCE_DIR}/tools/kygen/kygen.py)
  file(GLOB_RECURSE _gen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/kygen/kygen/*.py)
  file(GLOB_RECURSE _schema CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/schema/*.schema)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_gen} ${_gen_sources} ${_schema})

  set(_args --schema ${CMAKE_SOURCE_DIR}/schema --out ${KY_GEN_DIR})
  foreach(_a ${G_ONLY})
    list(APPEND _args --only ${_a})
  endforeach()
  foreach(_a ${G_SKIP})
    list(APPEND _args --skip ${_a})
  endforeach()

  foreach(_side native platform frontend)
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${_gen} ${_args} --list-outputs ${_side}
      OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc
      OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "kygen: ${_err}")
    endif()
    set(_outputs_${_side} ${_out})
  endforeach()

  set(_stamp ${KY_GEN_DIR}/${name}.stamp)
  add_custom_command(
    OUTPUT ${_stamp}
    BYPRODUCTS ${_outputs_native} ${_outputs_platform} ${_outputs_frontend}
    COMMAND ${Python3_EXECUTABLE} ${_gen} ${_args}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_gen} ${_gen_sources} ${_schema}
    COMMENT "kygen: ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${_stamp})

  set(${G_NATIVE_OUTPUTS} ${_outputs_native} PARENT_SCOPE)
  set(${G_FRONTEND_OUTPUTS} ${_outputs_frontend} PARENT_SCOPE)
  if(G_PLATFORM_OUTPUTS)
    set(${G_PLATFORM_OUTPUTS} ${_outputs_platform} PARENT_SCOPE)
  endif()
endfunction()

# Adds the generated sources of one area set to targets that are not one of
# the layers (tests, benchmarks, fuzz targets), generated before they
# compile. The areas are generated once per build, whatever the number of
# targets and calls: a later call with the same areas reuses the first one's
# generation.
#
# ky_generated_sources(<target> [<more targets...>] ONLY <areas...>)
function(ky_generated_sources target)
  cmake_parse_arguments(G "" "" "ONLY" ${ARGN})
  string(MAKE_C_IDENTIFIER "KY_GENERATED_${G_ONLY}" _key)
  get_property(_generation GLOBAL PROPERTY ${_key})
  if(NOT _generation)
    set(_generation kygen_${target})
    ky_generate(${_generation} ONLY ${G_ONLY} NATIVE_OUTPUTS _n FRONTEND_OUTPUTS _f PLATFORM_OUTPUTS _p)
    set(_sources ${_n} ${_p} ${_f})
    list(FILTER _sources INCLUDE REGEX "\\.cpp$")
    set_property(GLOBAL PROPERTY ${_key} ${_generation})
    set_property(GLOBAL PROPERTY ${_key}_SOURCES ${_sources})
  endif()
  get_property(_sources GLOBAL PROPERTY ${_key}_SOURCES)
  foreach(_t ${target} ${G_UNPARSED_ARGUMENTS})
    target_sources(${_t} PRIVATE ${_sources})
    add_dependencies(${_t} ${_generation})
  endforeach()
endfunction()
