# The browser build: Debian's emscripten, with the libraries tools/web-deps.sh built into its cache.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(DEFINED ENV{PARKADE_WEB_CACHE})
  set(PARKADE_WEB_PREFIX "$ENV{PARKADE_WEB_CACHE}/prefix")
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(PARKADE_WEB_PREFIX "$ENV{XDG_CACHE_HOME}/parkade-web/prefix")
else()
  set(PARKADE_WEB_PREFIX "$ENV{HOME}/.cache/parkade-web/prefix")
endif()
# Ours first: emscripten's own folder holds an SDL2 config that points at its (offline) port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${PARKADE_WEB_PREFIX}")
