# The Roboto faces the editor draws with: finding them on the machine, putting them into a Fonts folder, and
# the licence that travels with them.
include_guard(GLOBAL)

set(KIV_ROBOTO_DIR /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF CACHE PATH "Folder of the Roboto TTF files")
set(KIV_APACHE_LICENSE /usr/share/common-licenses/Apache-2.0 CACHE FILEPATH "The Apache License 2.0's text")

# kiv_roboto_fonts(<var> <face>...): the paths of those faces ("Regular", "Bold", ...) the machine has;
# warns, naming <var>'s user, when it has none of them.
function(kiv_roboto_fonts var)
  set(_fonts)
  foreach(_face ${ARGN})
    if(EXISTS ${KIV_ROBOTO_DIR}/Roboto-${_face}.ttf)
      list(APPEND _fonts ${KIV_ROBOTO_DIR}/Roboto-${_face}.ttf)
    endif()
  endforeach()
  if(NOT _fonts)
    message(WARNING "no Roboto fonts in ${KIV_ROBOTO_DIR} (install fonts-roboto-unhinted)")
  endif()
  set(${var} ${_fonts} PARENT_SCOPE)
endfunction()

# kiv_roboto_resource_folder(<var>): a resource folder in the build tree whose Fonts folder holds Roboto
# Regular and Bold, as the bundle's does, so pictures drawn in the build tree do not depend on the fonts
# installed on the machine. Made at configure time; <var> is its path.
function(kiv_roboto_resource_folder var)
  set(_folder ${CMAKE_BINARY_DIR}/roboto_resources)
  file(MAKE_DIRECTORY ${_folder}/Fonts)
  kiv_roboto_fonts(_fonts Regular Bold)
  if(_fonts)
    file(COPY ${_fonts} DESTINATION ${_folder}/Fonts)
  endif()
  set(${var} ${_folder} PARENT_SCOPE)
endfunction()

# kiv_roboto_licence(<file>): writes <file> at configure time, the fonts' copyright notice followed by the
# Apache License 2.0 they are under, which has to travel with every copy of them.
function(kiv_roboto_licence file)
  if(NOT EXISTS ${KIV_APACHE_LICENSE})
    message(FATAL_ERROR "no Apache License text at ${KIV_APACHE_LICENSE} (Debian's base-files has it)")
  endif()
  file(READ ${KIV_APACHE_LICENSE} _text)
  file(CONFIGURE OUTPUT ${file} CONTENT
    "The Roboto fonts in the Fonts folder: Copyright 2015 Google Inc.\nLicensed under the Apache License, Version 2.0:\n\n@_text@"
    @ONLY)
endfunction()
