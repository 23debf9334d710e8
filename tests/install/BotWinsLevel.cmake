# Plays level 1 headless with the bot at the wheel, `what` (the installed or packaged game) run by
# the command after it, from ${WORK}/cwd; fails unless it exits 0 having won.
function(expect_bot_wins_level_1 what)
  execute_process(COMMAND ${ARGN} --headless --level 1 --autopilot --frames 1500
                  WORKING_DIRECTORY ${WORK}/cwd
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${what} game exited with ${code}")
  endif()
  string(FIND "${out}" "parked: level won" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${what} game did not win level 1 with the bot")
  endif()
endfunction()
