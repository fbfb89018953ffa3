# What `cmake --install` puts in place: the public header, the shared library with its CMake
# package (target vorelkaw::vorelkaw) and pkg-config file, the XLSX module beside the library, and
# the tool with its manual page.
# On Windows: bin/vorelkaw.dll, bin/vorelkaw.exe and the import library lib/libvorelkaw.dll.a.
if(NOT TARGET vorelkaw)
  return()
endif()

include(CMakePackageConfigHelpers)

set(VORELKAW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vorelkaw)

# On Windows the DLL goes beside the tool in bin/, where the loader finds it, and its import
# library into lib/.
install(TARGETS vorelkaw EXPORT vorelkawTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET vorelkaw_xlsx_module)
  # Beside the library, where it looks for it.
  install(TARGETS vorelkaw_xlsx_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/vorelkaw/vorelkaw.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vorelkaw)
install(EXPORT vorelkawTargets NAMESPACE vorelkaw:: DESTINATION ${VORELKAW_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vorelkawConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vorelkawConfig.cmake INSTALL_DESTINATION ${VORELKAW_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vorelkawConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vorelkawConfig.cmake ${PROJECT_BINARY_DIR}/vorelkawConfigVersion.cmake
  DESTINATION ${VORELKAW_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so that the tree installed with any
# --prefix, or moved afterwards, still works.
file(RELATIVE_PATH VORELKAW_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" VORELKAW_PC_TO_PREFIX "${VORELKAW_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorelkaw.pc.in ${PROJECT_BINARY_DIR}/vorelkaw.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vorelkaw.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(TARGET vorelkaw_tool)
  install(TARGETS vorelkaw_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/cli/vorelkaw.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
