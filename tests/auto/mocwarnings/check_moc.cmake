# cmake -DROOT=<source folder> -DMOC=<moc> -DKNOWN=<qt_classes.h> -P check_moc.cmake
# Runs moc over every header and source of the project that declares a
# meta-object class (Q_OBJECT, Q_GADGET, Q_NAMESPACE), with every folder of
# the project's headers on the include path and QObject known (KNOWN), and
# fails naming each warning or error moc gives. A build's AutoMoc gives them
# once per new build folder, where nobody reads the output again.
cmake_minimum_required(VERSION 3.16)
set(files)
file(GLOB tops RELATIVE ${ROOT} ${ROOT}/*)
foreach(top ${tops})
    # Build folders inside the source folder are not the project's.
    if(IS_DIRECTORY ${ROOT}/${top} AND NOT EXISTS ${ROOT}/${top}/CMakeCache.txt
       AND NOT top MATCHES "^\\.")
        file(GLOB_RECURSE found ${ROOT}/${top}/*.h ${ROOT}/${top}/*.cpp)
        list(APPEND files ${found})
    endif()
endforeach()
# moc knows a base's interface only from the header that declares it, so
# it must find every header a class includes.
set(includes)
set(classes)
foreach(file ${files})
    if(file MATCHES "\\.h$")
        get_filename_component(folder ${file} DIRECTORY)
        list(APPEND includes -I${folder})
    endif()
    file(STRINGS ${file} macros REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
    if(macros AND NOT file STREQUAL KNOWN)
        list(APPEND classes ${file})
    endif()
endforeach()
list(REMOVE_DUPLICATES includes)
list(LENGTH classes count)
if(count LESS 50)
    message(FATAL_ERROR "only ${count} files with meta-object classes found under ${ROOT}")
endif()
set(faults "")
foreach(file ${classes})
    execute_process(COMMAND ${MOC} ${includes} --include ${KNOWN} ${file} -o /dev/null
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX MATCHALL "[^\n]*(Warning|Error)[^\n]*" said "${out}${err}")
    if(said OR NOT result EQUAL 0)
        file(RELATIVE_PATH name ${ROOT} ${file})
        string(REPLACE ";" "\n    " said "${said}")
        string(APPEND faults "\n  ${name}: ${said}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "moc warns where a build runs it:${faults}")
endif()
message(STATUS "moc gives no warning on the ${count} files with meta-object classes")
