# The toolchain of the web build: Emscripten's own, looking for libraries only in the prefix that
# scripts/build-web-deps fills from Debian's source packages, never in the machine's /usr.
#   emcmake cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake
set(KARVOLD_EMSCRIPTEN_ROOT "/usr/share/emscripten" CACHE PATH "Emscripten's folder (Debian's emscripten package)")
set(KARVOLD_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build-web/deps/prefix" CACHE PATH
    "The libraries built for WebAssembly by scripts/build-web-deps")
get_filename_component(KARVOLD_WEB_DEPS "${KARVOLD_WEB_DEPS}" ABSOLUTE)

if(NOT EXISTS "${KARVOLD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "Emscripten is missing (no ${KARVOLD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake): "
                      "scripts/install-deps --web installs it")
endif()
if(NOT EXISTS "${KARVOLD_WEB_DEPS}/.stamps")
  message(FATAL_ERROR "The web build's libraries are missing (no ${KARVOLD_WEB_DEPS}): run scripts/build-web-deps")
endif()

include("${KARVOLD_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

list(APPEND CMAKE_FIND_ROOT_PATH "${KARVOLD_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${KARVOLD_WEB_DEPS}")
# emcmake points pkg-config at Emscripten's sysroot only; the prefix's .pc files name absolute folders already.
set(ENV{PKG_CONFIG_PATH} "${KARVOLD_WEB_DEPS}/lib/pkgconfig")
