# cmake -DSETTINGS=<file> -DSOURCE=<project source> -DLIBRARIES=<exported file>
#       -DPROGRAM_DIR=<build's bin/> -DWORK=<folder> -DKEY=<32 hex digits>
#       -DPLUGIN=<plug-in file name> -DKEYED=<plugins folder> -DNOKEY=<plugins folder>
#       -P build_plugin.cmake
# Builds the ZVR-370 plug-in from its own folder (plugin_alone/) as a user
# builds it: first in a new build folder whose first configure run is given
# a keys file with `cmake -C`, the route the README shows, then once more
# with the key setting emptied, as a build without keys has it; emptying it
# must take the generated key source and its object out of the folder. The
# first plug-in goes to KEYED, the second to NOKEY. SETTINGS holds the generator,
# compiler and flags of the project's build, one argument a line.
cmake_minimum_required(VERSION 3.16)

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${out}")
    endif()
endfunction()

set(build ${WORK}/build)
set(plugin ${PLUGIN})
# Nothing of an earlier run stays to be taken for this one's.
file(REMOVE_RECURSE ${build})
file(REMOVE ${KEYED}/${plugin} ${NOKEY}/${plugin})
file(MAKE_DIRECTORY ${WORK} ${KEYED} ${NOKEY})
file(WRITE ${WORK}/keys.cmake "set(ZVR_FIRMWARE_KEY_ZVR_370_PLUG \"${KEY}\" CACHE STRING \"\")\n")
file(STRINGS ${SETTINGS} settings)

run("configuring with the keys file" ${CMAKE_COMMAND} -C ${WORK}/keys.cmake
    -S ${CMAKE_CURRENT_LIST_DIR}/plugin_alone -B ${build} ${settings}
    -DZVR_SOURCE=${SOURCE} -DZVR_BUILT_LIBRARIES=${LIBRARIES} -DZVR_PROGRAM_DIR=${PROGRAM_DIR})
run("building with the key" ${CMAKE_COMMAND} --build ${build} --target zvr_370_plug -j 2)
file(COPY ${build}/plugins/${plugin} DESTINATION ${KEYED})

# The files of the folder that carry the key beside the cache and the plug-in:
# the generated source and its object.
function(key_files result)
    file(GLOB_RECURSE found LIST_DIRECTORIES false ${build}/*firmware_key.cpp*)
    set(${result} "${found}" PARENT_SCOPE)
endfunction()
key_files(keyed_files)
set(source_made FALSE)
set(object_made FALSE)
foreach(made IN LISTS keyed_files)
    if(made MATCHES "firmware_key\\.cpp$")
        set(source_made TRUE)
    elseif(made MATCHES "firmware_key\\.cpp\\.o$")
        set(object_made TRUE)
    endif()
endforeach()
# Else the look below, after the key is emptied, would look for nothing.
if(NOT source_made OR NOT object_made)
    message(FATAL_ERROR "the keyed build made no generated key source and object: ${keyed_files}")
endif()

run("configuring without a key" ${CMAKE_COMMAND} -DZVR_FIRMWARE_KEY_ZVR_370_PLUG= ${build})
# Emptying the key leaves nothing of it in the folder but the plug-in, which
# the next build replaces.
key_files(left)
if(left)
    message(FATAL_ERROR "the emptied key's files stay in the build folder: ${left}")
endif()
run("building without a key" ${CMAKE_COMMAND} --build ${build} --target zvr_370_plug -j 2)
key_files(left)
if(left)
    message(FATAL_ERROR "the build without a key made key files: ${left}")
endif()
file(COPY ${build}/plugins/${plugin} DESTINATION ${NOKEY})
