# kiv_add_test: one GoogleTest executable per call, registered with ctest, for the tests and the test support.
include_guard(GLOBAL)
include(GoogleTest)

# A cross build lists a program's tests when ctest runs, under its emulator, so building needs no Wine prefix.
# KIV_TEST_DRIVE goes before the absolute paths of files the tests open: Wine shows the Linux file system as Z:.
if(CMAKE_CROSSCOMPILING)
  set(_kiv_discovery DISCOVERY_MODE PRE_TEST)
endif()
if(CMAKE_CROSSCOMPILING AND KIV_SYSTEM STREQUAL "win32")
  set(KIV_TEST_DRIVE "Z:")
endif()
# KIV_TEST_EMULATOR: the words that go before a program of the build where a test starts one itself (empty
# for a native build; qemu for another processor, as nothing runs its programs directly).
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " KIV_TEST_EMULATOR)

# kiv_add_test(name [X11] SOURCES ... LIBS ...): one GoogleTest executable, registered with ctest.
# X11 tests share one display and synthesise input on it, so they never run beside each other.
function(kiv_add_test name)
  cmake_parse_arguments(ARG "X11" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main)
  set(_props TIMEOUT 300)
  if(ARG_X11)
    list(APPEND _props RESOURCE_LOCK x11_display)
  endif()
  # The case's name, without the dump of its parameter's bytes, keeps ctest's lines short and readable.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${_kiv_discovery}
                       PROPERTIES ${_props})
endfunction()
