# The web build (platform/web/README.md), included by the top CMakeLists.txt in place of its folder loop when the
# toolchain is Emscripten's: the folders that need no window, the headless program for node, and the battle
# benchmarks. Drawing (OpenGL 3.3 through libepoxy), the window's program and the tests (an X display) are left out
# until the browser has back ends of its own for them.
set(KARVOLD_WEB_LEAVES_OUT platform/render app)
list(REMOVE_ITEM KARVOLD_FOLDERS ${KARVOLD_WEB_LEAVES_OUT})

# The game's typed errors are C++ exceptions caught by the engine: WebAssembly's own exceptions, not Emscripten's
# default of none, and not its slower JavaScript emulation.
target_compile_options(karvold_options INTERFACE -fwasm-exceptions)
target_link_options(karvold_options INTERFACE -fwasm-exceptions)
# What Emscripten's C and C++ libraries lack (platform/web/compat): <coroutine> among it, whose experimental form
# clang warns about.
target_include_directories(karvold_options SYSTEM INTERFACE ${PROJECT_SOURCE_DIR}/platform/web/compat)
target_compile_options(karvold_options INTERFACE -Wno-deprecated-experimental-coroutine)

foreach(folder IN LISTS KARVOLD_FOLDERS)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endforeach()

add_subdirectory(app/web)

if(KARVOLD_BENCH)
  find_package(benchmark REQUIRED)
  add_subdirectory(bench/web)
endif()
