# The reference manual: `cmake --build build --target docs` writes the HTML
# reference to build/docs/html and, where qhelpgenerator is installed (Debian:
# qt6-documentation-tools), the Qt help file build/docs/ProgressWheel.qch. An
# undocumented public member fails the target (WARN_AS_ERROR in docs/Doxyfile.in).
find_package(Doxygen QUIET)
set(PW_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
set(pw_include_dirs ${PROJECT_SOURCE_DIR}/widget/include ${PROJECT_BINARY_DIR}/widget/include)
set(pw_docs_inputs
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheel.h
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheelPainter.h
  ${PROJECT_SOURCE_DIR}/widget/include/ProgressWheel/ProgressWheelDelegate.h
  ${PROJECT_BINARY_DIR}/widget/include/ProgressWheel/progresswheel_version.h
  ${PROJECT_SOURCE_DIR}/widget/ProgressWheel.cpp
  ${PROJECT_SOURCE_DIR}/docs/mainpage.dox
  ${PROJECT_SOURCE_DIR}/docs/qml.dox
  ${PROJECT_SOURCE_DIR}/docs/python.dox)
# The pages include the examples as they are in the tree.
set(pw_docs_examples ${PROJECT_SOURCE_DIR}/examples/quick ${PROJECT_SOURCE_DIR}/examples/python)
# Doxygen's lists are space-separated, each path quoted.
list(JOIN pw_docs_inputs "\" \"" PW_DOCS_INPUT)
set(PW_DOCS_INPUT "\"${PW_DOCS_INPUT}\"")
list(JOIN pw_docs_examples "\" \"" PW_DOCS_EXAMPLES)
set(PW_DOCS_EXAMPLES "\"${PW_DOCS_EXAMPLES}\"")
list(JOIN pw_include_dirs "\" \"" PW_DOCS_STRIP)
set(PW_DOCS_STRIP "\"${PW_DOCS_STRIP}\"")
string(REPLACE "." "" PW_DOCS_QHP_VERSION ${PROJECT_VERSION})

find_program(PW_QHELPGENERATOR NAMES qhelpgenerator qhelpgenerator-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
if(PW_QHELPGENERATOR)
  set(PW_DOCS_QHP YES)
else()
  set(PW_DOCS_QHP NO)
  set(PW_QHELPGENERATOR "")
endif()

set(pw_doxyfile ${PW_DOCS_OUTPUT}/Doxyfile)
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${pw_doxyfile} @ONLY)
if(DOXYGEN_FOUND)
  set(pw_docs_comment "Reference manual (Doxygen): ${PW_DOCS_OUTPUT}/html")
  if(PW_QHELPGENERATOR)
    string(APPEND pw_docs_comment " and ${PW_DOCS_OUTPUT}/ProgressWheel.qch")
  endif()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E remove_directory ${PW_DOCS_OUTPUT}/html
    COMMAND Doxygen::doxygen ${pw_doxyfile}
    WORKING_DIRECTORY ${PW_DOCS_OUTPUT}
    COMMENT "${pw_docs_comment}"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "The reference manual needs Doxygen (Debian: doxygen); scripts/install-deps.sh installs it."
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
