# The same target names as the desktop's packages, over the libraries in the web cache, so the
# folders' CMakeLists stay one list for both builds.
if(NOT EXISTS "${PARKADE_WEB_PREFIX}/lib/libSDL2.a"
   OR NOT EXISTS "${PARKADE_WEB_PREFIX}/lib/libsimdjson.a")
  message(FATAL_ERROR "No browser libraries in ${PARKADE_WEB_PREFIX}: run tools/web-deps.sh")
endif()
set(inc "${PARKADE_WEB_PREFIX}/include")
set(lib "${PARKADE_WEB_PREFIX}/lib")

function(parkade_web_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${inc} ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_compile_options(${name} INTERFACE ${ARG_OPTIONS})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

parkade_web_target(glm::glm)
parkade_web_target(nlohmann_json::nlohmann_json)
parkade_web_target(CLI11::CLI11)
parkade_web_target(Threads::Threads)
parkade_web_target(SQLite::SQLite3 LIBS ${lib}/libsqlite3.a)
# wasm32 is not a 64-bit target: simdjson says it uses its portable kernel, in every file.
parkade_web_target(simdjson::simdjson LIBS ${lib}/libsimdjson.a OPTIONS "-Wno-#pragma-messages")
parkade_web_target(SDL2::SDL2 LIBS ${lib}/libSDL2.a INCLUDES ${inc}/SDL2)
# ImGui and SDL for the window; ImGui, stb and a GL header under the desktop's loader name for
# the renderer (the browser has WebGL 2, no loader).
parkade_web_target(PkgConfig::WINDOW_DEPS LIBS ${lib}/libimgui.a SDL2::SDL2 INCLUDES ${inc}/imgui)
parkade_web_target(PkgConfig::RENDER_DEPS
  LIBS ${lib}/libimgui.a ${lib}/libstb.a
  INCLUDES ${inc}/imgui ${inc}/stb ${PROJECT_SOURCE_DIR}/src/platform/browser/gl)
parkade_web_target(PkgConfig::GUI_DEPS LIBS ${lib}/libimgui.a INCLUDES ${inc}/imgui)
parkade_web_target(PkgConfig::UI_STB LIBS ${lib}/libstb.a INCLUDES ${inc}/stb)

# Folders ask pkg-config for the desktop's packages; here each answer is a target made above.
function(pkg_check_modules prefix)
  if(NOT TARGET PkgConfig::${prefix})
    message(FATAL_ERROR "browser build: no web library stands for ${prefix}: add it to ${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
  endif()
endfunction()
set(BULLET_INCLUDE_DIRS ${inc}/bullet)
set(BULLET_LIBRARIES ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)

# emscripten 3.1.6's libc++ lacks <coroutine>; the compiler has the builtins.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/browser/std)
# The game catches exceptions (bad files, start-up errors): they must work here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
