# Runs a command and passes only on one exact exit code and on all of its output (stdout and
# stderr together) matching a regular expression, so no library noise gets through either.
#   cmake -DEXIT_CODE=N -DOUTPUT=regex -DCOMMAND="exe a b" -P ExpectOutput.cmake
separate_arguments(command UNIX_COMMAND "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message("${all}")
if(NOT code STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "${COMMAND}: exit code ${code}, expected exactly ${EXIT_CODE}")
endif()
if(NOT all MATCHES "^${OUTPUT}$")
  message(FATAL_ERROR "${COMMAND}: output does not match '${OUTPUT}'")
endif()
