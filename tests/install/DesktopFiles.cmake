# check_desktop_files(ROOT BINDIR): what an installed game gives the desktop and the package
# manager, under ROOT (a prefix, or the /usr of an unpacked package), each checked by its own
# validator: the desktop entry (desktop-file-validate), the AppStream metainfo (appstreamcli
# validate --no-net), the man page (man --warnings: no groff warning), and every icon a PNG of its
# size. BINDIR is where the entry's Exec must point, relative to the prefix the files name.
function(run_validator what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT "${err}" STREQUAL "")
    message(FATAL_ERROR "${what} refused (exit ${code}):\n${out}${err}")
  endif()
  message(STATUS "${what}: accepted")
endfunction()

function(check_desktop_files root exec)
  foreach(file share/applications/parkade.desktop share/metainfo/org.parkade.parkade.metainfo.xml
               share/man/man6/parkade.6.gz)
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()

  set(desktop ${root}/share/applications/parkade.desktop)
  file(READ ${desktop} entry)
  foreach(line "Exec=\"${exec}\"" "Icon=parkade" "Type=Application" "Categories=Game;")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "parkade.desktop has no '${line}':\n${entry}")
    endif()
  endforeach()
  run_validator("desktop-file-validate" desktop-file-validate ${desktop})

  set(metainfo ${root}/share/metainfo/org.parkade.parkade.metainfo.xml)
  run_validator("appstreamcli validate" appstreamcli validate --no-net --no-color ${metainfo})
  file(READ ${metainfo} meta)
  string(REGEX MATCHALL "/docs/screens/[a-z_]+\\.png" shots "${meta}")
  if(NOT shots)
    message(FATAL_ERROR "the metainfo names no screenshot from docs/screens/")
  endif()
  foreach(shot ${shots})
    if(NOT EXISTS ${SOURCE_DIR}${shot})
      message(FATAL_ERROR "the metainfo's screenshot ${shot} is not in the source tree")
    endif()
  endforeach()

  # As lintian reads a man page: every groff warning counts.
  set(ENV{LC_ALL} C.UTF-8)
  set(ENV{MANROFFSEQ} "")
  set(ENV{MANWIDTH} 80)
  run_validator("man --warnings" man --warnings -E UTF-8 -l -Tutf8 -Z
                ${root}/share/man/man6/parkade.6.gz)
  execute_process(COMMAND man -l ${root}/share/man/man6/parkade.6.gz OUTPUT_VARIABLE page
                  ERROR_QUIET)
  foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES EXAMPLES)
    string(FIND "${page}" "\n${section}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the man page has no ${section} section")
    endif()
  endforeach()

  # A PNG signature, then IHDR with the width and height of its folder.
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(icon ${root}/share/icons/hicolor/${size}x${size}/apps/parkade.png)
    if(NOT EXISTS ${icon})
      message(FATAL_ERROR "no ${size} px icon")
    endif()
    file(READ ${icon} head LIMIT 24 HEX)
    math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${side}" 2 -1 side)
    string(LENGTH "${side}" digits)
    while(digits LESS 8)
      string(PREPEND side 0)
      math(EXPR digits "${digits} + 1")
    endwhile()
    if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${side}${side}")
      message(FATAL_ERROR "the ${size} px icon is not a ${size}x${size} PNG (${head})")
    endif()
  endforeach()
endfunction()
