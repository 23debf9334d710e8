# The save notice in a real window: the game starts once on a damaged save file and once on a
# fresh data directory, each takes a picture after 30 frames, and the notice's box must be in the
# first picture and not in the second.
#   cmake -DPARKADE=exe -DXVFB_RUN=exe -DCHECK=save_notice_shown -DDIR=dir -P SaveNotice.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/damaged/data ${DIR}/fresh/data)
file(WRITE ${DIR}/damaged/data/save.db "this is not a database, it is a file of words\n")
foreach(run damaged fresh)
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${PARKADE} --data-dir data
                          --frames 30 --screenshot save_notice.png
                  WORKING_DIRECTORY ${DIR}/${run} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${run}: ${out}${err}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "parkade on the ${run} data: exit code ${code}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} ${DIR}/damaged/save_notice.png ${DIR}/fresh/save_notice.png
                RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the save notice is not in the window")
endif()
