# Fails unless the Windows module's export table names exactly ExitDll, GetPluginFactory and InitDll,
# undecorated, and every library it imports is one of Windows' own (the C and C++ runtimes and winpthread
# are linked in, so no lib*.dll of mingw's may appear). Arguments: -DOBJDUMP=<objdump> -DMODULE=<file>
# [-DEXPORTS=<the expected names, comma-separated, sorted>]; without EXPORTS only the imports are checked.
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} failed on ${MODULE}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" _imports "${_out}")
list(TRANSFORM _imports REPLACE "DLL Name: " "")
list(SORT _imports CASE INSENSITIVE)
message(STATUS "imports: ${_imports}")
foreach(_dll ${_imports})
  if(_dll MATCHES "^lib")
    message(FATAL_ERROR "${MODULE} imports ${_dll}, which would have to ship beside it")
  endif()
endforeach()

if(DEFINED EXPORTS)
  # The name table: lines "\t[   0] Name" after "[Ordinal/Name Pointer] Table", up to a blank line.
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([^\n]+\n)*)" _table "${_out}")
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" _entries "${CMAKE_MATCH_1}")
  list(TRANSFORM _entries REPLACE "^\\[ *[0-9]+\\] " "")
  list(SORT _entries)
  message(STATUS "exports: ${_entries}")
  string(REPLACE "," ";" _expected "${EXPORTS}")
  if(NOT "${_entries}" STREQUAL "${_expected}")
    message(FATAL_ERROR "unexpected exports of ${MODULE}: ${_entries} (expected ${_expected})")
  endif()
endif()
