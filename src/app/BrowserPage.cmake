# The browser build of `parkade`: parkade.html / .js / .wasm / .data in the build folder.
set(browser ${PROJECT_SOURCE_DIR}/src/platform/browser)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
target_sources(parkade_app PRIVATE BrowserGame.cpp GameProbes.cpp)
target_link_libraries(parkade_app PUBLIC platform_browser)
# The game's data and the Debian font sit at the same paths as the desktop reads them.
target_compile_definitions(parkade_app PRIVATE PARKADE_DATA_DIR="/data")
set_target_properties(parkade PROPERTIES SUFFIX ".html")
target_link_options(parkade PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall
  # SDL's sound resumes the browser's audio once a touch or key allowed it.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${browser}/library-functions.json
  -sMINIFY_HTML=0
  # parkade.html.symbols: the function names of the wasm, which the page test puts into a crash's
  # stack (the page itself ships without names).
  --emit-symbol-map
  --shell-file ${browser}/shell.html
  "SHELL:--pre-js ${browser}/page.js"
  "SHELL:--pre-js ${browser}/gl-state.js"
  # All of data/ (levels, configuration, the UI's pictures that shape buttons and hit masks).
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET parkade APPEND PROPERTY LINK_DEPENDS
  ${browser}/shell.html ${browser}/page.js ${browser}/gl-state.js ${data_files})

# The icons of the installable page come from the desktop icon's generator, built for node.
find_program(PARKADE_NODE node REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(appicon_web ${PROJECT_SOURCE_DIR}/tools/appicon/main.cpp)
target_link_libraries(appicon_web PRIVATE PkgConfig::UI_STB)
target_link_options(appicon_web PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(appicon_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(web_icons)
foreach(icon "48;icon-48.png" "192;icon-192.png" "512;icon-512.png" "--maskable;512;icon-512-maskable.png")
  list(GET icon -1 png)
  list(REMOVE_AT icon -1)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${png}
    COMMAND ${PARKADE_NODE} --no-experimental-fetch $<TARGET_FILE:appicon_web> ${icon}
            ${PROJECT_BINARY_DIR}/${png}
    DEPENDS appicon_web
    COMMENT "Drawing the page's icon ${png}")
  list(APPEND web_icons ${PROJECT_BINARY_DIR}/${png})
endforeach()
add_custom_target(web_icons DEPENDS ${web_icons})
add_dependencies(parkade web_icons)
# Sizes for the loading bar, the manifest and favicon, the service worker's list, compressed copies.
add_custom_command(TARGET parkade POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/web-package.py ${PROJECT_BINARY_DIR}
          ${browser}
  VERBATIM)
set_property(TARGET parkade APPEND PROPERTY LINK_DEPENDS
  ${browser}/sw.js ${browser}/manifest.webmanifest ${PROJECT_SOURCE_DIR}/tools/web-package.py)
