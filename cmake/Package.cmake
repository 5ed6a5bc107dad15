# What a host builds on: the platform's headers and library, and a package that `find_package(Velorin)` finds.
include(CMakePackageConfigHelpers)
set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Velorin)
install(EXPORT VelorinTargets NAMESPACE Velorin:: DESTINATION ${package_folder})
configure_package_config_file(cmake/VelorinConfig.cmake.in VelorinConfig.cmake
    INSTALL_DESTINATION ${package_folder})
write_basic_package_version_file(VelorinConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelorinConfig.cmake ${PROJECT_BINARY_DIR}/VelorinConfigVersion.cmake
    DESTINATION ${package_folder})
