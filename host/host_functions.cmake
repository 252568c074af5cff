# The substitute host's functions, for executables that are to stand in for
# the Orvo host: orvohost and its variants, and test binaries that bind the
# host functions in their own process. include() this file from any folder.

set(ORVO_HOST_DIR ${CMAKE_CURRENT_LIST_DIR})

# Compiles the host functions into |target| and exports them from it under
# their lookup names. Further arguments are compile definitions that choose
# a variant (see host_export_list.inc): ORVOHOST_OMIT_TABLE,
# ORVOHOST_OMIT_<name>, ORVOHOST_NEAR_MISS, ORVOHOST_NO_STRUCT.
function(orvo_add_host_functions target)
  target_sources(${target} PRIVATE
    ${ORVO_HOST_DIR}/host_functions.cpp
    ${ORVO_HOST_DIR}/host_exports-${ORVO_PLATFORM}.cpp
  )
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  if(ARGN)
    target_compile_definitions(${target} PRIVATE ${ARGN})
  endif()
  if(NOT WIN32)
    # dlsym on the main program sees only what the program exports.
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  endif()
endfunction()

# Registers the test |name| that checks that the library |target| exports
# exactly the names that follow, with the toolchain's own nm or objdump.
function(orvo_add_export_check name target)
  list(JOIN ARGN "," expected)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DFILE=$<TARGET_FILE:${target}>
      "-DEXPECTED=${expected}"
      -DNM=${CMAKE_NM}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -P ${ORVO_HOST_DIR}/check_exports.cmake)
endfunction()
