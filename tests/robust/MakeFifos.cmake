# Makes the pipes the unusable-file tests hand to the game: a configuration, a script, and game
# data whose level file is one (beside a usable configuration).
#   cmake -DDIR=dir -DCONFIG=shipped.json -P MakeFifos.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/data/levels ${DIR}/data/config)
configure_file(${CONFIG} ${DIR}/data/config/parkade.json COPYONLY)
foreach(pipe c.json s.scn data/levels/levels.json)
  execute_process(COMMAND mkfifo ${DIR}/${pipe} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "mkfifo ${DIR}/${pipe} failed: ${code}")
  endif()
endforeach()
