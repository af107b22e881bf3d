# Shared build settings and helpers for every Karvold target.

add_library(karvold_options INTERFACE)
target_compile_options(karvold_options INTERFACE -Wall -Wextra -Wpedantic)
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "false")
  target_compile_options(karvold_options INTERFACE -Werror)
endif()
if(KARVOLD_SANITIZE)
  target_compile_options(karvold_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(karvold_options INTERFACE -fsanitize=address,undefined)
  # Internal invariants are checked whenever the sanitizers run, whatever the build type.
  target_compile_definitions(karvold_options INTERFACE KARVOLD_ASSERTS=1)
endif()
if(KARVOLD_FUZZ)
  # Coverage for libFuzzer in every library the fuzz targets link; the targets add the fuzzer's own main.
  target_compile_options(karvold_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(karvold_options INTERFACE -fsanitize=address,undefined)
endif()

# karvold_library(<name> SOURCES ... [DEPS ...])
# One static library per source folder; includes are rooted at the repository.
function(karvold_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC karvold_options ${ARG_DEPS})
endfunction()

# karvold_test(<name> SOURCES ... DEPS ...)
function(karvold_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE karvold_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE KARVOLD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  # NO_PRETTY_VALUES: a parameterised case keeps gtest's name; the pretty form appends "# GetParam() = " and a dump
  # of the parameter's bytes, addresses among them, so the names changed from build to build.
  # NO_PRETTY_TYPES: a typed case ends in its type's index, `Suite.Case<3>`, not the type's qualified name, which
  # made lines too wide for a terminal (ctest pads every line to its longest name); gtest still names the type,
  # "where TypeParam = ...", on the line of a failure. CMake reads only gtest's own numbered type names, so a typed
  # suite gives TYPED_TEST_SUITE no name generator.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}." NO_PRETTY_VALUES NO_PRETTY_TYPES
                       PROPERTIES ENVIRONMENT "KARVOLD_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
