cmake_minimum_required(VERSION 3.25)
# Runs the checks of .clang-tidy over every C++ file of src and tools that the build compiles
# and fails on any finding. Run as:
#   cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<build> -DRUN_CLANG_TIDY=<run-clang-tidy> -P TidyCheck.cmake
# The build's compile_commands.json, without the GCC-only options clang does not know (the
# threaded loop's -fno-gcse and -fno-crossjumping).
file(READ ${BUILD_DIR}/compile_commands.json commands)
foreach(option -fno-gcse -fno-crossjumping)
    string(REPLACE " ${option}" "" commands "${commands}")
endforeach()
set(database ${BUILD_DIR}/tidy)
file(MAKE_DIRECTORY ${database})
file(WRITE ${database}/compile_commands.json "${commands}")

cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
    COMMAND ${RUN_CLANG_TIDY} -quiet -j ${jobs} -p ${database} "^${SOURCE_DIR}/(src|tools)/"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# run-clang-tidy always asks for colours: their escapes go.
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;]*m" "" output "${output}\n${errors}")
string(REGEX MATCHALL "[^\n]*(warning|error): [^\n]*" findings "${output}")
if(NOT result EQUAL 0 OR findings)
    list(REMOVE_DUPLICATES findings)
    list(JOIN findings "\n" text)
    message(FATAL_ERROR "clang-tidy findings:\n${text}")
endif()
message(STATUS "clang-tidy: no finding in src and tools.")
