# The scripts that build a few executables and run the tests of one label
# must build every executable those tests run: a labelled test whose program
# the script leaves unbuilt is skipped without a word. Reads the tests of
# LABEL in the build tree BUILD and the targets SCRIPT builds (its first
# `TARGETS="..."` or `--target ...`, continued lines joined); fails naming
# each program of the tree that is missing there.
#   cmake -DCTEST=<ctest> -DBUILD=<tree> -DLABEL=<label> -DSCRIPT=<script> -P check_label_targets.cmake
cmake_minimum_required(VERSION 3.25)
foreach(input CTEST BUILD LABEL SCRIPT)
  if(NOT ${input})
    message(FATAL_ERROR "usage: cmake -DCTEST=<ctest> -DBUILD=<tree> -DLABEL=<label> -DSCRIPT=<script> -P "
                        "check_label_targets.cmake")
  endif()
endforeach()

file(READ ${SCRIPT} script)
string(REPLACE "\\\n" " " script "${script}")
if(script MATCHES "TARGETS=\"([^\"]*)\"")
  set(built "${CMAKE_MATCH_1}")
elseif(script MATCHES "--target ([^\n]*)")
  set(built "${CMAKE_MATCH_1}")
else()
  message(FATAL_ERROR "${SCRIPT} names no targets")
endif()
string(REGEX MATCHALL "[^ \t]+" built "${built}")

execute_process(COMMAND ${CTEST} --test-dir ${BUILD} -L "^${LABEL}$" --show-only=json-v1
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests labelled ${LABEL}")
endif()
string(JSON count LENGTH "${json}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "no test is labelled ${LABEL}")
endif()
set(missing)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON program GET "${json}" tests ${index} command 0)
  cmake_path(IS_PREFIX BUILD "${program}" NORMALIZE in_tree)
  if(NOT in_tree)
    continue()
  endif()
  cmake_path(GET program FILENAME name)
  if(NOT name IN_LIST built AND NOT name IN_LIST missing)
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${SCRIPT} runs the tests labelled ${LABEL} but does not build: ${missing}")
endif()
message("${SCRIPT} builds every program of the ${count} tests labelled ${LABEL}")
