# The header-only libraries the terminal tool uses, for the WebAssembly build: Debian's own
# headers, each seen through a folder of its own so that no glibc header comes along.
set(KV4_WASM_INCLUDE ${CMAKE_BINARY_DIR}/wasm-include)
file(MAKE_DIRECTORY ${KV4_WASM_INCLUDE})
foreach(entry CLI toml++ nlohmann)
    if(NOT EXISTS ${KV4_WASM_INCLUDE}/${entry})
        file(CREATE_LINK /usr/include/${entry} ${KV4_WASM_INCLUDE}/${entry} SYMBOLIC)
    endif()
endforeach()
