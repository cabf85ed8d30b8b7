cmake_minimum_required(VERSION 3.25)
# The layer check sees what it must: a copy of the tree gets one planted include at a time, and
# the check has to fail on it naming the file that reaches the header. Run as:
#   cmake -DSOURCE_DIR=<repo> -DWORK_DIR=<scratch folder> -P LayerIncludesPlanted.cmake

# plant(file line expected...): the check on a copy with `line` added to `file` fails and its
# message holds every expected text.
function(plant file line)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${WORK_DIR})
    file(COPY ${SOURCE_DIR}/src ${SOURCE_DIR}/tools DESTINATION ${WORK_DIR})
    file(READ ${WORK_DIR}/${file} text)
    string(REPLACE "#pragma once\n" "#pragma once\n${line}\n" text "${text}")
    file(WRITE ${WORK_DIR}/${file} "${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR}
        -P ${CMAKE_CURRENT_LIST_DIR}/LayerIncludes.cmake
        RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    if(result EQUAL 0)
        message(FATAL_ERROR "${line} in ${file}: the check passed")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "${line} in ${file}: no \"${expected}\" in: ${output}")
        endif()
    endforeach()
endfunction()

# A model header that brings in a window helper fails for itself and for every file above it
# that includes the header, though their own include lines are allowed.
plant(src/model/exec/Debugger.h "#include \"gui/kit/Fonts.h\""
    "src/model/exec/Debugger.h: includes src/gui/kit/Fonts.h"
    "src/session/Session.h: reaches src/gui/kit/Fonts.h through src/model/exec/Debugger.h")
# The window kit reaching the model through a header of its own.
plant(src/gui/kit/Zoom.h "#include \"session/Session.h\""
    "src/gui/kit/Zoom.cpp: reaches src/session/Session.h through src/gui/kit/Zoom.h")
# The datapath window reaching the screen window through the shared context.
plant(src/gui/shared/ModelText.h "#include \"gui/windows/screen/TPANTALLA.h\""
    "src/gui/windows/datapath/ValuesPanel.cpp: reaches src/gui/windows/screen/TPANTALLA.h through src/gui/shared/ModelText.h")
# Qt in the model.
plant(src/model/core/Screen.h "#include <QString>"
    "src/model/core/Screen.h: includes a Qt header")
file(REMOVE_RECURSE ${WORK_DIR})
