# Checks that a built library exports exactly the expected names.
#   cmake -DFILE=<library> -DEXPECTED=<name,name,...> [-DNM=<nm>]
#         [-DOBJDUMP=<objdump>] -P check_exports.cmake
# A .dll is read with objdump -p (its export name table), anything else with
# nm -D --defined-only (its dynamic symbols). Fails naming every export that
# is there but not expected, and every expected one that is missing.
cmake_minimum_required(VERSION 3.25)

if(NOT FILE OR NOT EXISTS "${FILE}")
  message(FATAL_ERROR "check_exports: no library at '${FILE}'")
endif()

string(REPLACE "," ";" EXPECTED "${EXPECTED}")
set(found "")
if(FILE MATCHES "\\.[dD][lL][lL]$")
  if(NOT OBJDUMP)
    find_program(OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
  endif()
  execute_process(COMMAND ${OBJDUMP} -p ${FILE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "check_exports: ${OBJDUMP} -p ${FILE} failed")
  endif()
  # The names follow "[Ordinal/Name Pointer] Table" up to the next blank line.
  string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" table
    "${listing}")
  string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]*" rows "${table}")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${row}")
    list(APPEND found "${name}")
  endforeach()
else()
  if(NOT NM)
    find_program(NM NAMES nm REQUIRED)
  endif()
  execute_process(COMMAND ${NM} -D --defined-only ${FILE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "check_exports: ${NM} -D --defined-only ${FILE} failed")
  endif()
  string(REGEX MATCHALL "[^\n]+" rows "${listing}")
  foreach(row IN LISTS rows)
    # "address type name"; type A rows are version nodes, not symbols.
    if(row MATCHES "^[0-9a-fA-F]* *A ")
      continue()
    endif()
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${row}")
    list(APPEND found "${name}")
  endforeach()
endif()

set(unexpected ${found})
set(missing ${EXPECTED})
list(REMOVE_ITEM unexpected ${EXPECTED})
list(REMOVE_ITEM missing ${found})
if(unexpected OR missing)
  list(JOIN unexpected ", " unexpected_text)
  list(JOIN missing ", " missing_text)
  message(FATAL_ERROR "check_exports: ${FILE}\n"
    "  exported but not expected: ${unexpected_text}\n"
    "  expected but not exported: ${missing_text}")
endif()
list(JOIN found ", " found_text)
message(STATUS "check_exports: ${FILE} exports exactly ${found_text}")
