# Runs the schema generator at build time. The generator rewrites a file only
# when its content changes, so an unchanged schema costs no recompilation.
#
# ky_generate(<target-name> SCHEMA <files...> OUTPUTS <files...> [ARGS <args...>])
function(ky_generate name)
  cmake_parse_arguments(G "" "" "SCHEMA;OUTPUTS;ARGS" ${ARGN})
  set(_gen ${CMAKE_SOURCE_DIR}/tools/kygen/kygen.py)
  file(GLOB_RECURSE _gen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/kygen/*.py)
  add_custom_command(
    OUTPUT ${G_OUTPUTS}
    COMMAND ${Python3_EXECUTABLE} ${_gen} --schema ${CMAKE_SOURCE_DIR}/schema --out ${KY_GEN_DIR} ${G_ARGS}
    DEPENDS ${G_SCHEMA} ${_gen_sources}
    COMMENT "kygen: ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${G_OUTPUTS})
endfunction()
