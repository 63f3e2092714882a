# quillmere_add_test_suites(<target> [ENVIRONMENT <var=value>...])
#
# One test for each suite of a GoogleTest program, found when ctest starts (the program's
# own list), each run as `<program> --gtest_filter=<suite>.*`. A program whose every test
# starts the window system pays that start (about as much as a short test) once a suite
# instead of once a test; what each test checks, and the name of a test that fails, are
# as before: the suite's output names it.
function(quillmere_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENVIRONMENT")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(quillmere_suites_cmake [==[${CMAKE_COMMAND}]==])
set(quillmere_suites_program [==[$<TARGET_FILE:${target}>]==])
set(quillmere_suites_environment [==[${arg_ENVIRONMENT}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/add_test_suites_at_ctest.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
