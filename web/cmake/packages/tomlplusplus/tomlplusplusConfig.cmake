include(${CMAKE_CURRENT_LIST_DIR}/../../WasmPackages.cmake)
if(NOT TARGET tomlplusplus::tomlplusplus)
    add_library(tomlplusplus::tomlplusplus INTERFACE IMPORTED)
    set_target_properties(tomlplusplus::tomlplusplus PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES ${KV4_WASM_INCLUDE}
        INTERFACE_COMPILE_DEFINITIONS TOML_HEADER_ONLY=1)
endif()
