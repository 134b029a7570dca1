# GoogleTest and GoogleMock as GTest::gtest, GTest::gmock and GTest::gtest_main: the system's libraries on
# Linux (the multiarch ones for another processor), and for Windows the sources Debian's googletest package
# installs, built with the cross compiler.
include_guard(GLOBAL)

if(KIV_SYSTEM STREQUAL "linux")
  find_package(GTest REQUIRED)
  return()
endif()

set(KIV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources for cross builds")
if(NOT EXISTS ${KIV_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${KIV_GOOGLETEST_SOURCE} (install googletest: scripts/setup.sh)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${KIV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest names its targets GTest::... itself.
foreach(_lib gtest gtest_main gmock gmock_main)
  target_compile_options(${_lib} PRIVATE -w) # not our code
endforeach()
