cmake_minimum_required(VERSION 3.25)
# Runs the checks of .clang-tidy over every C++ file of src and tools that the build compiles
# and fails on any finding. Run as:
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<build> -DRUN_CLANG_TIDY=<run-clang-tidy> -P TidyCheck.cmake
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
    COMMAND ${RUN_CLANG_TIDY} -quiet -j ${jobs} -p ${BUILD_DIR} "^${SOURCE_DIR}/(src|tools)/"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX MATCHALL "[^\n]*(warning|error): [^\n]*" findings "${output}\n${errors}")
if(NOT result EQUAL 0 OR findings)
    list(REMOVE_DUPLICATES findings)
    list(JOIN findings "\n" text)
    message(FATAL_ERROR "clang-tidy findings:\n${text}")
endif()
message(STATUS "clang-tidy: no finding in src and tools.")
