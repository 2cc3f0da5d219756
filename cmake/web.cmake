# The browser build: the game as a page (index.html, index.js, index.wasm and index.data, the
# packed assets) in the build folder. Configure it with
#   emcmake cmake -S . -B build/web -G Ninja -DGLOW_WEB=ON
# after scripts/install-web-deps.sh has built the libraries (./glow web does both).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "GLOW_WEB needs Emscripten's toolchain: configure with emcmake cmake (./glow web does)")
endif()

set(GLOW_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Libraries built for the browser (scripts/install-web-deps.sh)")
if(NOT EXISTS "${GLOW_WEB_DEPS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "no browser libraries in ${GLOW_WEB_DEPS}: run scripts/install-web-deps.sh first")
endif()
list(APPEND CMAKE_PREFIX_PATH "${GLOW_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${GLOW_WEB_DEPS}")

# Tests, benchmarks and tools run on the desktop; the browser gets the game alone.
set(GLOW_TESTS OFF)
set(GLOW_BENCH OFF)
set(GLOW_FUZZ OFF)
set(GLOW_SANITIZE OFF)

# Emscripten's own SDL headers would come before ours; the game's C++ throws and catches
# (JSON parsing, save reading), which the browser build must keep.
# Routines hand control from one coroutine to the next (symmetric transfer), which this clang
# compiles to WebAssembly tail calls only (Chrome 112, Firefox 121, Safari 18.2 and later).
set(GLOW_WEB_FLAGS -sUSE_SDL=0 -sDISABLE_EXCEPTION_CATCHING=0 -mtail-call)
add_compile_options(${GLOW_WEB_FLAGS})
add_link_options(${GLOW_WEB_FLAGS})
# Headers this Emscripten's C++ library lacks (web/compat/coroutine says why).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The link runs Emscripten's JavaScript optimiser on node, which must find Debian's node
# modules (acorn) even when the node on the path is not Debian's own.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# CMake knows no whole-archive linking for Emscripten; its linker (wasm-ld) speaks GNU ld's.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Emscripten's sysroot has package files of its own SDL2 port, found before ours otherwise.
foreach(package SDL2 SDL2_image SDL2_ttf box2d fmt spdlog)
  set(${package}_DIR "${GLOW_WEB_DEPS}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
# SDL2_image reads PNG and JPEG with its built-in stb_image, yet its package file still asks
# for libpng and libjpeg unless targets of those names exist; nothing links them.
add_library(PNG::PNG INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)

# The libraries were built static only: give their targets the names the desktop build uses.
function(glow_web_alias name static)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${static})
  endif()
endfunction()
glow_web_alias(SDL2::SDL2 SDL2::SDL2-static)
glow_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
glow_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)

# Header-only libraries, and Emscripten's built-in OpenAL.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${GLOW_WEB_DEPS}/include")
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
include_directories(SYSTEM "${GLOW_WEB_DEPS}/include")

# glow_web_page(TARGET): makes TARGET the page index.html, with the assets packed beside it
# and the app data folder kept in the browser's storage.
function(glow_web_page target)
  set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  # The page has no system fonts: the game's text face travels with the assets.
  set(GLOW_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  if(NOT EXISTS ${GLOW_WEB_FONT})
    message(FATAL_ERROR "${GLOW_WEB_FONT} is missing: install fonts-dejavu-core")
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  # MINIFY_HTML=0: minifying the page needs an npm tool Debian does not package.
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${GLOW_WEB_FONT}@/assets/fonts/DejaVuSans.ttf"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency])
  # The page is made again when its shell or any asset changes.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}" ${GLOW_WEB_FONT} ${assets})
endfunction()
