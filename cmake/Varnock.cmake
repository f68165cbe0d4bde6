# varnock_test(NAME SOURCES... LIBS ...): a GoogleTest program registered with CTest.
# Tests run with a private device directory and the default font pinned.
function(varnock_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "VARNOCK_BIN_DIR=${VARNOCK_BIN_DIR};HANDHELD_DEVICE=${CMAKE_BINARY_DIR}/test-device-unused;TZ=UTC"
    TIMEOUT 300)
endfunction()

# varnock_module(NAME SOURCES...): a loadable module, NAME.so, without the lib prefix,
# beside the programs.
function(varnock_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${VARNOCK_BIN_DIR})
endfunction()
