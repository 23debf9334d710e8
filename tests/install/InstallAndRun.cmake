# Installs the build into a temporary prefix, checks the desktop files are where desktops look
# and pass their validators, moves the prefix elsewhere and plays a level with the moved binary
# from an unrelated folder.
#   cmake -DBUILD_DIR=dir -DSOURCE_DIR=dir -DWORK=dir [-DXVFB_RUN=xvfb-run] -P InstallAndRun.cmake
# With XVFB_RUN the level is played in a window instead of headless.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/cwd)
# As the README installs it: stripped of the debugging symbols the build keeps.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix --strip
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
# Stripped means no symbol table and no debugging sections (a size ratio would not hold for a
# sanitised build, whose code alone is most of the binary).
execute_process(COMMAND readelf --sections --wide ${WORK}/prefix/bin/parkade
                RESULT_VARIABLE code OUTPUT_VARIABLE sections ERROR_VARIABLE sections)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "readelf could not read the installed binary:\n${sections}")
endif()
if(sections MATCHES "[ ]\\.(symtab|debug_info)[ ]")
  file(SIZE ${WORK}/prefix/bin/parkade installed)
  message(FATAL_ERROR "the installed binary is not stripped (${installed} bytes, still has "
                      "${CMAKE_MATCH_1})")
endif()

foreach(file bin/parkade share/parkade/levels/levels.json share/parkade/config/parkade.json)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake)
check_desktop_files(${WORK}/prefix ${WORK}/prefix/bin/parkade)

# The installed game finds its data relative to itself, wherever the prefix went.
file(RENAME ${WORK}/prefix ${WORK}/moved)
if(NOT XVFB_RUN)
  include(${CMAKE_CURRENT_LIST_DIR}/BotWinsLevel.cmake)
  expect_bot_wins_level_1(installed ${WORK}/moved/bin/parkade --data-dir ${WORK}/data)
else()
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 640x360x24" ${WORK}/moved/bin/parkade
                          --level 2 --frames 20 --screenshot ${WORK}/cwd/installed.png
                          --data-dir ${WORK}/data
                  WORKING_DIRECTORY ${WORK}/cwd
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT code EQUAL 0 OR NOT EXISTS ${WORK}/cwd/installed.png)
    message(FATAL_ERROR "the installed game in a window exited with ${code}, or wrote no picture")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
