# varnock_test(NAME [OWN_PCH] SOURCES... LIBS ...): a GoogleTest program registered with
# CTest. Tests run with a private device directory and the default font pinned. OWN_PCH:
# the program's libraries define macros of their own (SDL2's _REENTRANT), so it cannot
# share the precompiled header of the others.
function(varnock_test name)
  cmake_parse_arguments(T "OWN_PCH" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VARNOCK_BIN_DIR=${VARNOCK_BIN_DIR};VARNOCK_TEST_DIR=${CMAKE_BINARY_DIR}/tests;HANDHELD_DEVICE=${CMAKE_BINARY_DIR}/test-device-unused;TZ=UTC"
    TIMEOUT 300)
  # GoogleTest's header is the biggest part of every test source: it is precompiled once, by
  # the first test program, and the others reuse it. Not in GCC's optimised builds: there
  # the code inlined from a precompiled header loses its system-header status, so GCC 12's
  # false array-bounds warnings inside libstdc++ become errors (and the time saved is small
  # next to the optimiser's).
  get_property(pch_owner GLOBAL PROPERTY VARNOCK_TEST_PCH)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  elseif(T_OWN_PCH)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  elseif(pch_owner)
    target_precompile_headers(${name} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
    set_property(GLOBAL PROPERTY VARNOCK_TEST_PCH ${name})
  endif()
endfunction()

# varnock_module(NAME SOURCES...): a loadable module, NAME.so, without the lib prefix,
# beside the programs.
function(varnock_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${VARNOCK_BIN_DIR})
endfunction()

# varnock_compile_resources(OUTVAR NAME SCRIPT): compiles the resource script SCRIPT (relative
# to the calling folder) with vkrc at build time into a C++ source file whose path is put
# into OUTVAR. Files that the script includes are tracked through a depfile.
function(varnock_compile_resources outvar name script)
  get_filename_component(script_path ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.resources.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND vkrc --depfile ${output}.d ${script_path} ${output}
    DEPENDS ${script_path} vkrc
    DEPFILE ${output}.d
    COMMENT "Compiling the resources of ${name}"
    VERBATIM)
  set(${outvar} ${output} PARENT_SCOPE)
endfunction()

# varnock_resource_module(NAME SCRIPT): a module NAME.so beside the programs that holds
# the resources of SCRIPT, as the resource libraries do.
function(varnock_resource_module name script)
  varnock_compile_resources(source ${name} ${script})
  varnock_module(${name} ${source})
endfunction()

# varnock_program_resources(TARGET SCRIPT): embeds the resources of SCRIPT in the program
# TARGET itself, where GetModuleHandleW(nullptr) finds them.
function(varnock_program_resources target script)
  varnock_compile_resources(source ${target} ${script})
  target_sources(${target} PRIVATE ${source})
  target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=VarnockResources)
endfunction()

# varnock_benchmark(NAME SOURCES... LIBS...): a Google Benchmark program in build/bench. CTest
# runs each once, briefly, as a smoke test (label "bench"), so a benchmark that no longer
# runs is noticed; the figures themselves come from running the program on its own.
function(varnock_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE VARNOCK_BIN_DIR_DEFAULT="${VARNOCK_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
  set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 600
    ENVIRONMENT "VARNOCK_BIN_DIR=${VARNOCK_BIN_DIR};HANDHELD_DEVICE=${CMAKE_BINARY_DIR}/bench-device;TZ=UTC")
endfunction()
