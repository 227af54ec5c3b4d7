# Builds the program for a browser, and the core's and the program layer's
# tests as WebAssembly run by Node, with Debian's emscripten:
#
#   cmake -S . -B build-web -G Ninja --toolchain cmake/emscripten.cmake
#
# The page lands in build-web/web/site: index.html, tirel.js, tirel.wasm and
# the icon, a folder any static web server can serve as it is.

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emscripten runs its JavaScript tools (the optimiser that a link
# runs) with the machine's node, and finds their modules (acorn and others)
# in Debian's own folder only when told: a node from elsewhere does not look
# there.
set(TIREL_NODE_PATH /usr/share/nodejs CACHE PATH "Where the emscripten tools' Node modules are")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TIREL_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TIREL_NODE_PATH})

# The tests run under Node. Its built-in fetch would take the .wasm's file
# name for a URL and fail; without it the module reads the file.
find_program(TIREL_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TIREL_NODE};--no-experimental-fetch)
