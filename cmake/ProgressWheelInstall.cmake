# Install rules of the package: the widget library with its header and CMake
# package files (find_package(ProgressWheel) gives ProgressWheel::ProgressWheel).
# The program, its launcher and icons are installed from app/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ProgressWheel)

install(TARGETS ProgressWheel EXPORT ProgressWheelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/wheel/ProgressWheel/include/ProgressWheel/ProgressWheel.h
  ${PROJECT_BINARY_DIR}/wheel/ProgressWheel/include/ProgressWheel/progresswheel_export.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ProgressWheel)
install(EXPORT ProgressWheelTargets NAMESPACE ProgressWheel:: DESTINATION ${PW_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ProgressWheelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ProgressWheelConfig.cmake
  INSTALL_DESTINATION ${PW_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ProgressWheelConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ProgressWheelConfig.cmake ${PROJECT_BINARY_DIR}/ProgressWheelConfigVersion.cmake
  DESTINATION ${PW_CMAKE_DIR})
