# cmake -DROOT=<source folder> -P check_folders.cmake
# Fails naming every line of the project's CMake files that names the top
# folders of the whole build: CMAKE_SOURCE_DIR anywhere, CMAKE_BINARY_DIR
# other than to build a target from the top of the build tree, which is where
# `cmake --build` must start.
cmake_minimum_required(VERSION 3.16)
set(files CMakeLists.txt)
file(GLOB tops RELATIVE ${ROOT} ${ROOT}/*)
foreach(top ${tops})
    # Build folders inside the source folder are not the project's.
    if(IS_DIRECTORY ${ROOT}/${top} AND NOT EXISTS ${ROOT}/${top}/CMakeCache.txt
       AND NOT top MATCHES "^\\.")
        file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/CMakeLists.txt ${ROOT}/${top}/*.cmake)
        list(APPEND files ${found})
    endif()
endforeach()
set(faults "")
set(checked 0)
foreach(file ${files})
    if(${ROOT}/${file} STREQUAL CMAKE_CURRENT_LIST_FILE)
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${ROOT}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        string(REGEX REPLACE "#.*$" "" code "${line}")
        if(code MATCHES "CMAKE_SOURCE_DIR"
           OR (code MATCHES "CMAKE_BINARY_DIR" AND NOT code MATCHES "--build"))
            string(APPEND faults "\n  ${file}:${number}: ${line}")
        endif()
    endforeach()
endforeach()
if(checked LESS 10)
    message(FATAL_ERROR "only ${checked} CMake files found under ${ROOT}")
endif()
if(faults)
    message(FATAL_ERROR "the whole build's folders named where the project's are meant:${faults}")
endif()
message(STATUS "${checked} CMake files name the project's own folders")
