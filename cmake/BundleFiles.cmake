# What the VST 3 and the LV2 bundle share: the resources copied in after the module is linked (fonts,
# licences), and the install into the user's plug-in folder.
include_guard(GLOBAL)
include(RobotoFonts)

# kiv_bundle_resources(<target> <resources folder>): after <target> links, <resources folder> holds the Roboto
# faces the editor draws with, their licence and ours, and whatever resource/ holds.
function(kiv_bundle_resources target resources)
  kiv_roboto_fonts(_fonts Regular Bold Medium Italic BoldItalic Light)
  kiv_roboto_licence(${CMAKE_CURRENT_BINARY_DIR}/Roboto-LICENSE.txt)
  set(_post_build COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}/Fonts
                  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/LICENSE ${resources}/LICENSE.txt
                  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_BINARY_DIR}/Roboto-LICENSE.txt
                          ${resources}/Roboto-LICENSE.txt)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/resource) # git keeps no empty folder
    list(APPEND _post_build COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resource ${resources})
  endif()
  if(_fonts)
    list(APPEND _post_build COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_fonts} ${resources}/Fonts/)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD ${_post_build} VERBATIM)
endfunction()

# kiv_install_bundle(<bundle folder> <folder under HOME>): `cmake --install <build>` replaces the bundle in
# ~/<folder> (under DESTDIR when it is set) with the built one.
function(kiv_install_bundle bundle folder)
  get_filename_component(_name ${bundle} NAME)
  install(CODE "
    set(_dest \"\$ENV{HOME}/${folder}\")
    if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\")
      set(_dest \"\$ENV{DESTDIR}/\${_dest}\")
    endif()
    file(REMOVE_RECURSE \"\${_dest}/${_name}\")
    file(MAKE_DIRECTORY \"\${_dest}\")
    file(COPY \"${bundle}\" DESTINATION \"\${_dest}\" USE_SOURCE_PERMISSIONS)
    message(STATUS \"Installed: \${_dest}/${_name}\")
  ")
endfunction()
