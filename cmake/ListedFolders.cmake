# kiv_add_subdirectories(<folder>...): the build's folders, listed by name; a missing one fails the configure.
include_guard(GLOBAL)

function(kiv_add_subdirectories)
  foreach(_dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} lists the folder '${_dir}', which is missing "
                          "(no ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/CMakeLists.txt): the tree is incomplete")
    endif()
    add_subdirectory(${_dir})
  endforeach()
endfunction()
