# The datapath and trace panels' module (an ES module exporting createKv4Panels()), with the
# machine they work on, for their own page until the main page takes them in.
set(kv4_panels_dir ${CMAKE_CURRENT_LIST_DIR}/../bindings)
add_executable(kv4panels ${kv4_panels_dir}/PanelMachine.cpp ${kv4_panels_dir}/DatapathBindings.cpp
    ${kv4_panels_dir}/TraceBindings.cpp)
target_link_libraries(kv4panels PRIVATE kv4_session)
target_link_options(kv4panels PRIVATE --bind -sMODULARIZE=1 -sEXPORT_ES6=1
    -sEXPORT_NAME=createKv4Panels -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sFILESYSTEM=0)

# The page's own module takes the panels' bindings in, over the page's machine.
if(TARGET kv4web)
    target_sources(kv4web PRIVATE ${kv4_panels_dir}/PanelMachine.cpp
        ${kv4_panels_dir}/DatapathBindings.cpp ${kv4_panels_dir}/TraceBindings.cpp)
endif()
