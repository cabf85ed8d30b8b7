# Debian ships pugixml compiled for the machine only, without its source, so the WebAssembly
# build has no XML writer: the JUnit report says so instead of being written.
if(NOT TARGET pugixml::pugixml)
    add_library(pugixml::pugixml INTERFACE IMPORTED)
    set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_COMPILE_DEFINITIONS KV4_NO_PUGIXML=1)
endif()
