# Every target of the project builds with the same warning set, clean of warnings.
function(ky_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
