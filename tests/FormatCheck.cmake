cmake_minimum_required(VERSION 3.25)
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format at
# the root), and says how to fix it. Run as:
#   cmake -DSOURCE_DIR=<repo> -DCLANG_FORMAT=<clang-format> -P FormatCheck.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.h ${SOURCE_DIR}/tests/*.cpp
    ${SOURCE_DIR}/bench/*.h ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.h ${SOURCE_DIR}/fuzz/*.cpp
    ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/web/*.h ${SOURCE_DIR}/web/*.cpp)
list(FILTER files EXCLUDE REGEX "(^|/)(node_modules|build)/")
# One clang-format for all of them; each file it would change is named in its messages.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run ${files}
    WORKING_DIRECTORY ${SOURCE_DIR} ERROR_VARIABLE messages OUTPUT_QUIET)
set(unformatted "")
foreach(file IN LISTS files)
    string(FIND "${messages}" "${file}:" at)
    if(NOT at EQUAL -1)
        list(APPEND unformatted ${file})
    endif()
endforeach()
if(unformatted)
    list(JOIN unformatted " " names)
    list(JOIN unformatted "\n  " lines)
    message(FATAL_ERROR "Not formatted as .clang-format says:\n  ${lines}\nFix with:\n"
        "  (cd ${SOURCE_DIR} && clang-format -i ${names})")
endif()
list(LENGTH files count)
message(STATUS "${count} files formatted as .clang-format says.")
