# The web build (platform/web/README.md), included by the top CMakeLists.txt in place of its folder loop when the
# toolchain is Emscripten's: the game's folders and the renderer (WebGL 2), the headless program for node, the page
# for the browser, and the battle benchmarks. The desktop program's own folder and the tests (an X display) are left
# out.
set(KARVOLD_WEB_LEAVES_OUT app)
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
