# Helpers that give every library, component and test the same shape.

set(ORLAN_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# A type private to a source is seen from another file in a batched build:
# that is the batching, not a fault.
if(ORLAN_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ORLAN_WARNINGS -Wno-subobject-linkage)
endif()
if(ORLAN_WERROR)
  list(APPEND ORLAN_WARNINGS -Werror)
endif()

# A library of the platform layer, the shared modules or test support.
# Shared, so that process-wide state (the installed user interface, the
# clock, the procedure registry, open SQLite handles) exists once however
# many components link it; STATIC for test-only support.
#   orlan_add_library(name [STATIC] SOURCES ... [PUBLIC ...] [PRIVATE ...])
function(orlan_add_library name)
  cmake_parse_arguments(ARG "STATIC" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  if(ARG_STATIC)
    add_library(${name} STATIC ${ARG_SOURCES})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  target_compile_options(${name} PRIVATE ${ORLAN_WARNINGS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# A component deliverable: one shared library named after the deliverable.
#   orlan_add_component(name SOURCES ... [PUBLIC ...] [PRIVATE ...])
function(orlan_add_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ORLAN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# Test sources spend most of their compile time generating code for the
# framework's macros: they are built unoptimised with line tables only, a
# quarter faster than at -O1 (the compile is most of make test on a small
# machine), while the code under test, where a run spends its time, keeps
# the build type's flags. Some libraries ask for -pthread, which the shared
# precompiled headers must see too. g++ 12 sees string copies out of bounds
# that are not (its bugs 105329 and 105651) once the headers are
# precompiled; tests build texts of every size.
set(ORLAN_TEST_COMPILE_OPTIONS ${ORLAN_WARNINGS} -pthread -O0 -g1)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ORLAN_TEST_COMPILE_OPTIONS -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
endif()

# A test that runs longer than this has hung; the sanitizers make every run
# slower, the long ones by more.
if(ORLAN_SANITIZE)
  set(ORLAN_TEST_TIMEOUT 1800)
else()
  set(ORLAN_TEST_TIMEOUT 600)
endif()

# Every test source reads the test framework's large headers: they are
# precompiled once for all test programs.
function(orlan_add_test_headers)
  if(NOT ORLAN_BUILD_TESTS OR TARGET orlan_test_headers)
    return()
  endif()
  file(WRITE ${CMAKE_BINARY_DIR}/orlan_test_headers.cpp "// Carries the test programs' precompiled headers.\n")
  add_library(orlan_test_headers OBJECT ${CMAKE_BINARY_DIR}/orlan_test_headers.cpp)
  target_compile_options(orlan_test_headers PRIVATE ${ORLAN_TEST_COMPILE_OPTIONS})
  target_link_libraries(orlan_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(orlan_test_headers PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory>)
endfunction()

# The locales the tests' locale runs are made under: a comma for a decimal
# point and a dot between thousands, and Turkish, whose "i" and "I" are not
# each other's case. A machine that lacks one gets them all, made by
# scripts/test-locales into a folder of the build's own that the runs name
# in LOCPATH (which hides the machine's own locales, C.UTF-8 apart).
set(ORLAN_TEST_LOCALES de_DE.UTF-8 tr_TR.UTF-8)

# Sets, in the caller, the environment a program with locale runs is given
# (LOCPATH, or nothing where the machine has the locales), and registers the
# set-up that makes them once.
function(orlan_test_locale_environment result)
  get_property(known GLOBAL PROPERTY ORLAN_TEST_LOCALE_ENVIRONMENT SET)
  if(NOT known)
    execute_process(COMMAND locale -a OUTPUT_VARIABLE installed ERROR_QUIET)
    string(TOLOWER "${installed}" installed)
    string(REPLACE "-" "" installed "${installed}")
    set(environment "")
    foreach(locale IN LISTS ORLAN_TEST_LOCALES)
      string(TOLOWER "${locale}" wanted)
      string(REPLACE "-" "" wanted "${wanted}")
      if(NOT installed MATCHES "(^|\n)${wanted}(\n|$)")
        set(environment "LOCPATH=${CMAKE_BINARY_DIR}/test-locales")
      endif()
    endforeach()
    if(environment)
      add_test(NAME test_locales COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-locales ${CMAKE_BINARY_DIR}/test-locales
                                         ${ORLAN_TEST_LOCALES})
      set_tests_properties(test_locales PROPERTIES FIXTURES_SETUP orlan_test_locales)
    endif()
    set_property(GLOBAL PROPERTY ORLAN_TEST_LOCALE_ENVIRONMENT "${environment}")
  endif()
  get_property(environment GLOBAL PROPERTY ORLAN_TEST_LOCALE_ENVIRONMENT)
  set(${result} "${environment}" PARENT_SCOPE)
endfunction()

# A test program: GoogleTest with the test kit's main, registered with CTest.
#   orlan_add_test(name SOURCES ... [LINKS ...] [LABELS ...] [COST seconds]
#                  [PARTS part filter ...] [LOCALE_RUNS filter])
# The suite's wall time is that of its longest test once the others are
# spread over the cores: PARTS registers the tests a GoogleTest filter
# picks as a CTest test of their own (name_part), the rest staying under
# the program's name, and COST (its seconds, roughly) starts a long one
# first on a build that has not yet run its tests. LOCALE_RUNS runs the
# tests a filter picks once more under each of the test locales (name_de_DE,
# name_tr_TR), the whole environment in that locale; every test of such a
# program has the test locales at hand.
function(orlan_add_test name)
  if(NOT ORLAN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "COST;LOCALE_RUNS" "SOURCES;LINKS;LABELS;PARTS" ${ARGN})
  orlan_add_test_headers()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ORLAN_TEST_COMPILE_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} orlan_testkit_main)
  target_precompile_headers(${name} REUSE_FROM orlan_test_headers)
  # Batched like the libraries: a test source spends most of its time
  # generating the same framework and library templates as its neighbours,
  # so its private helpers need names of their own within the program.
  set(tests "")
  set(others "")
  while(ARG_PARTS)
    list(POP_FRONT ARG_PARTS part filter)
    add_test(NAME ${name}_${part} COMMAND ${name} --gtest_brief=1 --gtest_filter=${filter})
    list(APPEND tests ${name}_${part})
    string(APPEND others "${others_separator}${filter}")
    set(others_separator ":")
  endwhile()
  if(others)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_filter=-${others})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  list(APPEND tests ${name})
  if(ARG_LOCALE_RUNS)
    orlan_test_locale_environment(locales)
    set(runs "")
    foreach(locale IN LISTS ORLAN_TEST_LOCALES)
      string(REGEX REPLACE "\\..*$" "" language "${locale}")
      add_test(NAME ${name}_${language} COMMAND ${name} --gtest_brief=1 --gtest_filter=${ARG_LOCALE_RUNS})
      set_tests_properties(${name}_${language} PROPERTIES ENVIRONMENT "LANG=${locale};LC_ALL=${locale};${locales}")
      list(APPEND runs ${name}_${language})
    endforeach()
    if(locales)
      set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${locales}")
    endif()
    list(APPEND tests ${runs})
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED orlan_test_locales)
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${ORLAN_TEST_TIMEOUT})
  if(ARG_COST)
    set_tests_properties(${tests} PROPERTIES COST ${ARG_COST})
  endif()
  if(ARG_LABELS)
    set_tests_properties(${tests} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# A benchmark program built on Google Benchmark, listed with its place in
# the build for scripts/bench-programs (bench/CMakeLists.txt writes the list).
function(orlan_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ORLAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  file(RELATIVE_PATH place "${CMAKE_BINARY_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set_property(GLOBAL APPEND PROPERTY ORLAN_BENCH_PROGRAMS "${name} ${place}")
endfunction()

# A fuzz target: a source defining LLVMFuzzerTestOneInput over one parser of
# outside input, and the folders of inputs it keeps (new ones go in the
# first; others may be test files the target shares). The fuzz build
# (ORLAN_FUZZ, with clang) makes it the libFuzzer program fuzz_NAME; the test
# suite replays its corpus once through fuzz_NAME_replay, so that every input
# kept stays a regression test.
#   orlan_add_fuzz_target(name SOURCES ... CORPUS folder... [LINKS ...])
function(orlan_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;CORPUS;LINKS" ${ARGN})
  set(corpus)
  foreach(folder IN LISTS ARG_CORPUS)
    get_filename_component(folder "${folder}" ABSOLUTE)
    list(APPEND corpus "${folder}")
  endforeach()
  if(ORLAN_FUZZ)
    set(program fuzz_${name})
    add_executable(${program} ${ARG_SOURCES})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${program} PRIVATE ${ARG_LINKS} orlan_fuzz)
    # All in the build folder's top, where scripts/run-fuzz runs them.
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
    list(JOIN corpus "|" folders)
    set_property(GLOBAL APPEND PROPERTY ORLAN_FUZZ_TARGETS "${name}|${folders}")
    target_compile_options(${program} PRIVATE ${ORLAN_WARNINGS})
  elseif(ORLAN_BUILD_TESTS)
    # Built lightly, as the tests are.
    set(program fuzz_${name}_replay)
    add_executable(${program} ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE ${ARG_LINKS} orlan_fuzz_replay)
    target_compile_options(${program} PRIVATE ${ORLAN_TEST_COMPILE_OPTIONS})
    add_test(NAME fuzz_${name} COMMAND ${program} ${corpus})
    set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT ${ORLAN_TEST_TIMEOUT} LABELS fuzz)
  else()
    return()
  endif()
  # The area's private headers, as its tests see them.
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${program} PROPERTIES UNITY_BUILD OFF)
endfunction()
