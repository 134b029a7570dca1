# kiv_add_high_dpi_test(<test program>): a run of a test program in a Wine prefix of its own whose screen has
# 192 DPI (200 %), set in the prefix's registry (HKCU\Control Panel\Desktop\LogPixels) before the run. Cross
# builds only: Wine reads the DPI when a program starts, so the build's own prefix stays at 96.
include_guard(GLOBAL)

function(kiv_add_high_dpi_test program)
  if(NOT (CMAKE_CROSSCOMPILING AND KIV_SYSTEM STREQUAL "win32"))
    return()
  endif()
  set(_prefix ${CMAKE_BINARY_DIR}/high_dpi/wineprefix)
  if(KIV_WINE_RUN)
    set(_emulator ${KIV_WINE_RUN} ${_prefix})
    set(_environment "WINEDEBUG=-all")
  else()
    set(_emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
    set(_environment "WINEPREFIX=${_prefix};WINEDEBUG=-all")
  endif()
  if(NOT TEST kiv_high_dpi_prefix)
    add_test(NAME kiv_high_dpi_prefix COMMAND ${_emulator} reg add "HKCU\\Control Panel\\Desktop" /v LogPixels
                                               /t REG_DWORD /d 192 /f)
    set_tests_properties(kiv_high_dpi_prefix PROPERTIES FIXTURES_SETUP kiv_high_dpi TIMEOUT 300
      RESOURCE_LOCK kiv_high_dpi_prefix ENVIRONMENT "${_environment}")
  endif()
  add_test(NAME ${program}.HighDpi COMMAND ${_emulator} $<TARGET_FILE:${program}>)
  set_tests_properties(${program}.HighDpi PROPERTIES FIXTURES_REQUIRED kiv_high_dpi TIMEOUT 300
    RESOURCE_LOCK "kiv_high_dpi_prefix;x11_display" ENVIRONMENT "${_environment}")
endfunction()
