# Unpacks the Debian package that `make package` built into a throwaway root (dpkg-deb -x, no
# dpkg database touched), checks its control fields and files with their validators, then plays
# level 1 with the unpacked game as a new player would: no --data-dir, so it makes its own data
# directory, which must be the owner's only.
#   cmake -DPACKAGES=dir -DSOURCE_DIR=dir -DWORK=dir -P PackageAndRun.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/cwd)
file(GLOB debs ${PACKAGES}/parkade_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one parkade .deb in ${PACKAGES}, found ${count}: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --field ${debs} Package Section Depends Description
                RESULT_VARIABLE code OUTPUT_VARIABLE fields ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}: ${err}")
endif()
foreach(want "Package: parkade" "Section: games" "libsdl2-2.0-0" "fonts-dejavu-core")
  string(FIND "${fields}" "${want}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control has no '${want}':\n${fields}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${debs} ${WORK}/root RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()
set(usr ${WORK}/root/usr)
foreach(file games/parkade share/games/parkade/levels/levels.json
             share/games/parkade/config/parkade.json)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "not in the package: /usr/${file}")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/DesktopFiles.cmake)
check_desktop_files(${usr} /usr/games/parkade)

include(${CMAKE_CURRENT_LIST_DIR}/BotWinsLevel.cmake)
expect_bot_wins_level_1(packaged ${CMAKE_COMMAND} -E env HOME=${WORK}/home --unset=XDG_DATA_HOME
                        ${usr}/games/parkade)
set(data ${WORK}/home/.local/share/parkade)
foreach(entry "${WORK}/home/.local|700" "${WORK}/home/.local/share|700" "${data}|700"
              "${data}/save.db|600")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 path)
  list(GET parts 1 want)
  execute_process(COMMAND stat -c %a ${path} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL want)
    message(FATAL_ERROR "${path} has mode ${mode}, not ${want}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
