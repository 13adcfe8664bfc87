include(CMakePackageConfigHelpers)

set(KY_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/KyCommonAPI)
set(KY_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/KyCommonAPI)

install(TARGETS KyNative KyFrontEnd KyPlatform KyCommonAPI
  EXPORT KyCommonAPITargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${KY_INSTALL_INCLUDEDIR})

# Headers keep their folder below the include root, as the sources include them.
foreach(_root platform src)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/${_root}/
    DESTINATION ${KY_INSTALL_INCLUDEDIR}
    FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${KY_GEN_DIR}/
  DESTINATION ${KY_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")

install(EXPORT KyCommonAPITargets
  NAMESPACE KyCommonAPI::
  DESTINATION ${KY_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/KyCommonAPIConfig.cmake.in
  ${CMAKE_BINARY_DIR}/KyCommonAPIConfig.cmake
  INSTALL_DESTINATION ${KY_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/KyCommonAPIConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/KyCommonAPIConfig.cmake
              ${CMAKE_BINARY_DIR}/KyCommonAPIConfigVersion.cmake
  DESTINATION ${KY_INSTALL_CMAKEDIR})
