# Configures a project that lists one present and one missing folder; the configure must fail, naming the missing one.
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${BINARY} -DKIV_MODULES=${MODULES}
                RESULT_VARIABLE _result OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_result EQUAL 0)
  message(FATAL_ERROR "the configure went on without the missing folder:\n${_out}${_err}")
endif()
# CMake wraps its messages: compare with the lines joined.
string(REGEX REPLACE "[ \n]+" " " _said "${_err}")
if(NOT _said MATCHES "lists the folder 'missing', which is missing")
  message(FATAL_ERROR "the configure failed without naming the missing folder:\n${_err}")
endif()
if(NOT _out MATCHES "present: added")
  message(FATAL_ERROR "the present folder listed first was not added:\n${_out}")
endif()
