# Runs parkade and passes only on one exact exit code and a given piece of output.
#   cmake -DPARKADE=exe -DEXIT_CODE=N -DNEEDLE=text [-DSCRIPT=file | -DARGS="a b"] -P ExpectExit.cmake
if(DEFINED SCRIPT)
  set(args --headless --script ${SCRIPT})
  set(NEEDLE "FAIL ${SCRIPT}:")
else()
  separate_arguments(args UNIX_COMMAND "${ARGS}")
endif()
execute_process(COMMAND ${PARKADE} ${args}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "parkade ${args}: exit code ${code}, expected exactly ${EXIT_CODE}")
endif()
string(FIND "${out}${err}" "${NEEDLE}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "parkade ${args}: no '${NEEDLE}' in its output")
endif()
