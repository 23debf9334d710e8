#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, Bullet, Dear ImGui, SQLite, simdjson, stb) with
# emscripten from Debian's own source packages, into a cache outside the source tree. Idempotent:
# each library is built once and marked done; run again after a failure and it picks up where it
# stopped.
# Installs emscripten and chromium when missing. Prints the prefix on its last line.
set -euo pipefail
cache="${PARKADE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/parkade-web}"
prefix="$cache/prefix"
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
export NODE_PATH=/usr/share/nodejs
# One run at a time (installing, then building the cache): test runs of several clones share it.
mkdir -p "$cache"
exec 8>"$cache/lock"
flock 8

need=()
for p in emscripten chromium tcl dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "web-deps: installing ${need[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

mkdir -p "$cache/src" "$cache/build" "$prefix/include" "$prefix/lib" "$cache/apt/lists/partial"
done_mark() { [ -f "$cache/done-$1" ]; }
mark_done() { touch "$cache/done-$1"; }

# Source packages through a private sources file: the system's apt configuration stays as it is.
# apt checks each download against the archive's signed index.
apt_src() {
  local codename list="$cache/apt/sources.sources"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat >"$list" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get -o "Dir::Etc::sourcelist=$list" -o "Dir::Etc::sourceparts=-" \
    -o "Dir::State::Lists=$cache/apt/lists" "$@"
}

# Each package is fetched once, so a cache made before a package joined the list fetches only
# that one ("sources" marks the first four of an older cache).
fetch_sources() {
  local p todo=()
  for p in libsdl2 bullet imgui sqlite3 simdjson; do
    done_mark "source-$p" && continue
    [ "$p" != simdjson ] && done_mark sources && continue
    todo+=("$p")
  done
  [ ${#todo[@]} -eq 0 ] && return 0
  echo "web-deps: fetching source packages (${todo[*]})"
  apt_src update -qq
  local dl="$cache/src/download"
  rm -rf "$dl" && mkdir -p "$dl" && cd "$dl"
  apt_src source -qq --download-only "${todo[@]}"
  cd "$cache/src"
  for dsc in "$dl"/*.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
  rm -rf "$dl"
  for p in "${todo[@]}"; do mark_done "source-$p"; done
}

src_dir() { find "$cache/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }

build_sdl() {
  done_mark sdl && return 0
  echo "web-deps: SDL2 (its configure takes about 3 minutes)"
  local b="$cache/build/sdl"
  # A finished configure is kept: it is most of the time, and a failed build can resume after it.
  [ -f "$b/build.ninja" ] || emcmake cmake -S "$(src_dir libsdl2)" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF >"$cache/build/sdl.log" 2>&1 || { tail -20 "$cache/build/sdl.log"; exit 1; }
  cmake --build "$b" -j "$jobs" >>"$cache/build/sdl.log" 2>&1
  cmake --install "$b" >>"$cache/build/sdl.log" 2>&1
  mark_done sdl
}

build_bullet() {
  done_mark bullet && return 0
  echo "web-deps: Bullet"
  local b="$cache/build/bullet" s
  s=$(src_dir bullet)
  rm -rf "$b"
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF >"$cache/build/bullet.log" 2>&1
  cmake --build "$b" -j "$jobs" --target BulletDynamics BulletCollision LinearMath \
    >>"$cache/build/bullet.log" 2>&1
  mkdir -p "$prefix/include/bullet"
  (cd "$s/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$b" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} cp {} "$prefix/lib/"
  mark_done bullet
}

build_imgui() {
  # The mark names the recipe: a cache from an older recipe builds it again.
  done_mark imgui-stdlib && return 0
  echo "web-deps: Dear ImGui"
  local s b="$cache/build/imgui" inc="$prefix/include/imgui"
  s=$(src_dir imgui)
  rm -rf "$b" && mkdir -p "$b" "$inc/backends"
  cp "$s"/*.h "$s"/misc/cpp/imgui_stdlib.h "$inc/"
  cp "$s"/backends/imgui_impl_sdl.h "$s"/backends/imgui_impl_opengl3.h \
    "$s"/backends/imgui_impl_opengl3_loader.h "$inc/backends/"
  local f objs=()
  for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl \
    backends/imgui_impl_opengl3 misc/cpp/imgui_stdlib; do
    local o="$b/$(basename "$f").o"
    em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$s" -I"$prefix/include/SDL2" -c "$s/$f.cpp" -o "$o" &
    objs+=("$o")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  mark_done imgui-stdlib
}

build_sqlite() {
  done_mark sqlite && return 0
  echo "web-deps: SQLite"
  local s b="$cache/build/sqlite"
  s=$(src_dir sqlite3)
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$s/configure" >/dev/null && make -s sqlite3.c sqlite3.h >/dev/null)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$prefix/include/"
  mark_done sqlite
}

build_simdjson() {
  done_mark simdjson && return 0
  echo "web-deps: simdjson"
  local s b="$cache/build/simdjson"
  s=$(src_dir simdjson)
  rm -rf "$b" && mkdir -p "$b"
  # Its note that wasm32 gets the portable kernel, not the 64-bit ones, is known; once is enough.
  em++ -O2 -std=c++17 -Wno-#pragma-messages -I"$s/singleheader" -c "$s/singleheader/simdjson.cpp" -o "$b/simdjson.o"
  emar rcs "$prefix/lib/libsimdjson.a" "$b/simdjson.o"
  cp "$s/singleheader/simdjson.h" "$prefix/include/"
  mark_done simdjson
}

# Header-only libraries come from the machine's Debian packages; stb's implementations are
# compiled here, as Debian's libstb does for the desktop.
build_headers() {
  done_mark headers && return 0
  echo "web-deps: header-only libraries and stb"
  local d
  for d in glm nlohmann CLI stb; do
    [ -d "/usr/include/$d" ] || { echo "web-deps: /usr/include/$d missing (run tools/install-deps.sh)"; exit 1; }
    rm -rf "${prefix:?}/include/$d" && cp -r "/usr/include/$d" "$prefix/include/$d"
  done
  local b="$cache/build/stb"
  mkdir -p "$b"
  cat >"$b/stb.c" <<'EOF'
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
#include <stb/stb_image.h>
EOF
  emcc -O2 -I"$prefix/include" -c "$b/stb.c" -o "$b/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$b/stb.o"
  mark_done headers
}

fetch_sources
build_headers
# SDL's configure is serial and slow; the other libraries build beside it.
(
  build_sdl
  build_imgui
) &
sdl_pid=$!
build_bullet
build_sqlite
build_simdjson
wait "$sdl_pid"
echo "$prefix"
