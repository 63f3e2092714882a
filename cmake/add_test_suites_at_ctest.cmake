# Read by ctest as it starts (see test_suites.cmake): lists the suites of
# ${quillmere_suites_program} and adds one test for each.
get_filename_component(quillmere_suites_name "${quillmere_suites_program}" NAME)
if(NOT EXISTS "${quillmere_suites_program}")
  add_test("${quillmere_suites_name}_NOT_BUILT" "${quillmere_suites_program}_NOT_BUILT")
  return()
endif()
execute_process(COMMAND "${quillmere_suites_cmake}" -E env ${quillmere_suites_environment}
                        "${quillmere_suites_program}" --gtest_list_tests
                OUTPUT_VARIABLE quillmere_suites_list ERROR_VARIABLE quillmere_suites_errors
                RESULT_VARIABLE quillmere_suites_result)
if(NOT quillmere_suites_result EQUAL 0)
  # A program that cannot list its tests fails as one test, saying why.
  set(quillmere_suites_failed "${quillmere_suites_name}_CANNOT_LIST_ITS_TESTS")
  add_test("${quillmere_suites_failed}" "${quillmere_suites_cmake}" -E echo
           "${quillmere_suites_program} --gtest_list_tests failed (${quillmere_suites_result}): ${quillmere_suites_errors}")
  set_tests_properties("${quillmere_suites_failed}" PROPERTIES WILL_FAIL TRUE)
  return()
endif()
# The suites with the most tests are run first (ctest starts the costliest first), so
# that the last to finish on a free core is a short one.
string(REPLACE "\n" ";" quillmere_suites_lines "${quillmere_suites_list}")
set(suite "")
foreach(line IN LISTS quillmere_suites_lines)
  if(line MATCHES "^([^ #]+)\\.( .*)?$")
    # A suite's line starts in the first column and ends in a dot, perhaps followed by
    # "  # TypeParam = ..."; its tests' lines follow, indented.
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND quillmere_suites "${suite}")
    set(quillmere_suite_tests_${suite} 0)
  elseif(suite AND line MATCHES "^  ")
    math(EXPR quillmere_suite_tests_${suite} "${quillmere_suite_tests_${suite}} + 1")
  endif()
endforeach()
foreach(suite IN LISTS quillmere_suites)
  add_test("${suite}" "${quillmere_suites_program}" "--gtest_filter=${suite}.*")
  set_tests_properties("${suite}" PROPERTIES COST "${quillmere_suite_tests_${suite}}")
  if(quillmere_suites_environment)
    set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${quillmere_suites_environment}")
  endif()
endforeach()
