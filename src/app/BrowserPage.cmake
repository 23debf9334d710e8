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
  --shell-file ${browser}/shell.html
  --pre-js ${browser}/page.js
  # All of data/ (levels, configuration, the UI's pictures that shape buttons and hit masks).
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${font}@${font}")
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
set_property(TARGET parkade APPEND PROPERTY LINK_DEPENDS
  ${browser}/shell.html ${browser}/page.js ${data_files})
