# Prints the build folder of a configure preset, its binaryDir in CMakePresets.json, as a full
# path, so that the tools name no build folder of their own:
#   cmake -DPRESET=NAME -P tools/preset-folder.cmake
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH root)
file(READ "${root}/CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${index} name)
    if(name STREQUAL PRESET)
        string(JSON folder GET "${presets}" configurePresets ${index} binaryDir)
        string(REPLACE "\${sourceDir}" "${root}" folder "${folder}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${folder}")
        return()
    endif()
endforeach()
message(FATAL_ERROR "CMakePresets.json has no configure preset '${PRESET}'")
