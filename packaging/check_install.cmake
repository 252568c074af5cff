# Installs a build into a fresh folder and fails unless the folder then holds
# exactly the files named: what a user receives must not lose a deliverable
# or gain a test or a host variant.
#
#   cmake -DBUILD=<build folder> -DPREFIX=<fresh folder>
#         -DEXPECTED=<path>,<path>,... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
file(GLOB_RECURSE found RELATIVE ${PREFIX} ${PREFIX}/*)
string(REPLACE "," ";" expected "${EXPECTED}")
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  list(JOIN found "\n  " found_lines)
  list(JOIN expected "\n  " expected_lines)
  message(FATAL_ERROR
    "installed:\n  ${found_lines}\nexpected:\n  ${expected_lines}")
endif()
file(REMOVE_RECURSE ${PREFIX})
