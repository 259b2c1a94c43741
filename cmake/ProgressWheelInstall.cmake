# Install rules of the package, in components a packager can split:
#   Library      libProgressWheel.so.<version> and its soname link, what a program
#                that uses the widget needs at run time;
#   Development  the headers (the public one and the generated export and version
#                headers), the unversioned .so link, the CMake package
#                (find_package(ProgressWheel) gives ProgressWheel::ProgressWheel)
#                and the pkg-config file ProgressWheel.pc;
#   Qml          the QML module ProgressWheel (quick/), in Qt's QML folder;
#   Python       the PyQt6 module progresswheel and its type stubs (python/);
#   Designer     the Qt Designer plugin (designer/);
#   Program      the test program, its launcher and icons (app/), which no user of
#                the library needs.
# Every rule names its component, so nothing lands in CMake's "Unspecified" one.
# cmake --install with no --component installs them all, as a package build
# wants; the library's users install the first five, the program's its own.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(PW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ProgressWheel)

install(TARGETS ProgressWheel EXPORT ProgressWheelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library NAMELINK_COMPONENT Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Library
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheel.h
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheelDelegate.h
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheelPainter.h
  ${PW_GENERATED_HEADERS}
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ProgressWheel COMPONENT Development)
install(EXPORT ProgressWheelTargets NAMESPACE ProgressWheel:: DESTINATION ${PW_CMAKE_DIR} COMPONENT Development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ProgressWheelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ProgressWheelConfig.cmake
  INSTALL_DESTINATION ${PW_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ProgressWheelConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ProgressWheelConfig.cmake ${PROJECT_BINARY_DIR}/ProgressWheelConfigVersion.cmake
  DESTINATION ${PW_CMAKE_DIR} COMPONENT Development)

# pkg-config wants absolute paths, and the prefix is only known at install time
# (cmake --install --prefix): the file is written in two steps. The configure step
# fills in everything but the prefix; the install step puts in the prefix it
# installs to and then installs the result.
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(PW_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(PW_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
set(PW_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
# Each prefix gets a file of its own in the build tree, so installs into two
# prefixes at once from one build (the package tests run side by side) do not
# write the same file.
set(pw_pc_stage ${PROJECT_BINARY_DIR}/pkgconfig/ProgressWheel.pc.in)
configure_file(${CMAKE_CURRENT_LIST_DIR}/ProgressWheel.pc.in ${pw_pc_stage} @ONLY)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(pw_pc_destination "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
else()
  set(pw_pc_destination "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()
install(CODE "
  file(READ \"${pw_pc_stage}\" pc)
  string(CONFIGURE \"\${pc}\" pc @ONLY)
  string(MD5 pw_pc_key \"\${CMAKE_INSTALL_PREFIX}\")
  set(pw_pc_file \"${PROJECT_BINARY_DIR}/pkgconfig/\${pw_pc_key}/ProgressWheel.pc\")
  file(WRITE \"\${pw_pc_file}\" \"\${pc}\")
  file(INSTALL DESTINATION \"${pw_pc_destination}\" TYPE FILE FILES \"\${pw_pc_file}\")"
  COMPONENT Development)
