# Runs parkade and passes only on one exact exit code and output of exactly one line that matches
# a regular expression (so no library noise gets through either).
#   cmake -DPARKADE=exe -DEXIT_CODE=N -DLINE=regex [-DARGS="a b"] -P ExpectOneLine.cmake
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${PARKADE} ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
set(all "${out}${err}")
message("${all}")
if(NOT code STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "parkade ${ARGS}: exit code ${code}, expected exactly ${EXIT_CODE}")
endif()
if(NOT all MATCHES "^${LINE}\n$")
  message(FATAL_ERROR "parkade ${ARGS}: expected one line matching '${LINE}'")
endif()
