# The datapath and trace panels in Debian's headless Chromium: their module is built in the
# WebAssembly build, their page put together in build/panels, then each test file runs under
# node's test runner.
find_program(KV4_CHROMIUM chromium)
if(NOT KV4_CHROMIUM)
    return()
endif()
set(kv4_panels_page ${PROJECT_SOURCE_DIR}/build/panels)
add_test(NAME web_panels_page
    COMMAND bash -c "NODE_PATH=/usr/share/nodejs cmake --build '${KV4_WASM_DIR}' --target kv4panels && bash '${PROJECT_SOURCE_DIR}/web/panels/make-panels.sh' '${KV4_WASM_DIR}' '${kv4_panels_page}'")
set_tests_properties(web_panels_page PROPERTIES LABELS web FIXTURES_SETUP kv4_panels TIMEOUT 600)
foreach(t datapath trace offline help sizes access)
    add_test(NAME web_panels_${t}
        COMMAND ${KV4_NODE} --test ${PROJECT_SOURCE_DIR}/web/panels/tests/${t}.test.js
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web)
    set_tests_properties(web_panels_${t} PROPERTIES LABELS web FIXTURES_REQUIRED kv4_panels
        TIMEOUT 300 ENVIRONMENT "KV4_PANELS_DIR=${kv4_panels_page};KV4_CHROMIUM=${KV4_CHROMIUM}")
endforeach()

# The panels inside the page as bash build.sh web leaves it in build/web.
add_test(NAME web_panels_in_page
    COMMAND ${KV4_NODE} --test ${PROJECT_SOURCE_DIR}/web/panels/tests/page.test.js
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/web)
set_tests_properties(web_panels_in_page PROPERTIES LABELS web TIMEOUT 300
    ENVIRONMENT "KV4_WEB_DIR=${PROJECT_SOURCE_DIR}/build/web;KV4_CHROMIUM=${KV4_CHROMIUM}")
