# KY_SANITIZE applies to the whole build, so that library and tests agree.
if(KY_SANITIZE)
  string(REPLACE ";" "," _ky_san "${KY_SANITIZE}")
  add_compile_options(-fsanitize=${_ky_san} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${_ky_san})
  if("undefined" IN_LIST KY_SANITIZE)
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
