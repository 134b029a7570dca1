# kiv_add_hidden_host_fonts_test(<test program> <gtest filter>): one more run of a test program's tests with the
# Linux host's fonts hidden from Wine, whose system fonts they are: a font configuration without font folders
# and a Wine prefix of its own (a prefix keeps the fonts it has seen in its registry). Cross builds only; on
# Windows itself the system's fonts are the system's.
include_guard(GLOBAL)

function(kiv_add_hidden_host_fonts_test program filter)
  if(NOT (CMAKE_CROSSCOMPILING AND KIV_SYSTEM STREQUAL "win32"))
    return()
  endif()
  set(_folder ${CMAKE_BINARY_DIR}/hidden_host_fonts)
  set(_config ${_folder}/fonts.conf)
  if(NOT EXISTS ${_config})
    file(WRITE ${_config}
         "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>${_folder}/cache</cachedir></fontconfig>\n")
  endif()
  set(_prefix ${_folder}/wineprefix)
  # The build's emulator runs programs in the build's prefix; this run takes its own (WINEPREFIX below, for
  # a plain Wine as emulator).
  if(KIV_WINE_RUN)
    set(_emulator ${KIV_WINE_RUN} ${_prefix})
  else()
    set(_emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
  endif()
  add_test(NAME ${program}.HiddenHostFonts COMMAND ${_emulator} $<TARGET_FILE:${program}> --gtest_filter=${filter})
  set_tests_properties(${program}.HiddenHostFonts PROPERTIES TIMEOUT 300 RESOURCE_LOCK hidden_host_fonts_prefix
    ENVIRONMENT "FONTCONFIG_FILE=${_config};WINEPREFIX=${_prefix};WINEDEBUG=-all")
endfunction()
