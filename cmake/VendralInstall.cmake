# Installs the library, its public headers under their floor folders and the
# CMake package, so that another project finds it with find_package(vendral)
# and links the target vendral::vendral.
include(CMakePackageConfigHelpers)

set(VENDRAL_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/vendral")

# Two components: vendral (the library, headers and package) and
# vendral_program (the desktop program), so that one can be installed alone.
install(TARGETS vendral EXPORT vendral-targets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT vendral)
if(TARGET vendral_program)
  install(TARGETS vendral_program RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT vendral_program)
endif()

# Public: every header of the library folders but the tests' own helpers and
# the desktop program's; with them, the tables they include.
set(public_headers)
foreach(dir ${VENDRAL_SUBSYSTEMS})
  file(GLOB_RECURSE dir_headers RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.h")
  list(FILTER dir_headers EXCLUDE REGEX "(_test|TestSupport|TestAccess)\\.h$")
  list(FILTER dir_headers EXCLUDE REGEX "^app/desktop/")
  list(APPEND public_headers ${dir_headers})
endforeach()
set(included_tables)
foreach(header ${public_headers})
  file(STRINGS "${PROJECT_SOURCE_DIR}/${header}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\\.inc\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" table "${line}")
    list(APPEND included_tables "${table}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES included_tables)
foreach(file ${public_headers} ${included_tables})
  get_filename_component(file_dir "${file}" DIRECTORY)
  install(FILES "${PROJECT_SOURCE_DIR}/${file}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/${file_dir}"
    COMPONENT vendral)
endforeach()

install(EXPORT vendral-targets NAMESPACE vendral:: DESTINATION "${VENDRAL_PACKAGE_DIR}" COMPONENT vendral)
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/vendral-config.cmake.in"
  "${PROJECT_BINARY_DIR}/vendral-config.cmake"
  INSTALL_DESTINATION "${VENDRAL_PACKAGE_DIR}")
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/vendral-config-version.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/vendral-config.cmake" "${PROJECT_BINARY_DIR}/vendral-config-version.cmake"
  DESTINATION "${VENDRAL_PACKAGE_DIR}" COMPONENT vendral)
