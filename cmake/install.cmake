# What `cmake --install` lays down: the library, its headers, a CMake package and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/teskvog)

install(TARGETS teskvog EXPORT teskvog INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/ TYPE INCLUDE)

install(EXPORT teskvog NAMESPACE teskvog:: FILE teskvogConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(teskvogConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/teskvogConfigVersion.cmake DESTINATION ${package_dir})

# The file finds the headers from its own place, so it holds for whatever prefix the installation is given.
file(RELATIVE_PATH headers_from_library ${CMAKE_INSTALL_FULL_LIBDIR} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/teskvog.pc.in teskvog.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/teskvog.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
