# Helpers shared by the folders of the project.

# zvr_add_device_plugin(<target> SOURCES ... [LIBS ...])
# A device plug-in: a MODULE library (no version symlinks, so it is never
# loaded twice) in plugins/, with the framework linked in statically and
# hidden symbols, finding the common library through an $ORIGIN RPATH.
function(zvr_add_device_plugin target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    if(NOT ARG_OUTPUT_DIR)
        set(ARG_OUTPUT_DIR ${ZVR_PLUGIN_DIR})
    endif()
    target_link_libraries(${target} PRIVATE plugin_framework common ${ARG_LIBS}
        Qt5::Widgets Qt5::Svg)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_RPATH "$ORIGIN/..;$ORIGIN/../bin;${ZVR_OUTPUT_DIR}"
        INSTALL_RPATH "$ORIGIN/..")
endfunction()

# zvr_add_plain_plugin(<target> SOURCES ... [LIBS ...] [OUTPUT_DIR dir])
# A plug-in that does not use the device framework (sensor sets, test plug-ins).
function(zvr_add_plain_plugin target)
    cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    if(NOT ARG_OUTPUT_DIR)
        set(ARG_OUTPUT_DIR ${ZVR_PLUGIN_DIR})
    endif()
    target_link_libraries(${target} PRIVATE common ${ARG_LIBS} Qt5::Core)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        BUILD_RPATH "$ORIGIN/..;${ZVR_OUTPUT_DIR}"
        INSTALL_RPATH "$ORIGIN/..")
endfunction()

# zvr_add_test(<name> SOURCES ... [LIBS ...])
# One QtTest program per class or behaviour, run by CTest on the offscreen
# platform.
function(zvr_add_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(tst_${name} ${ARG_SOURCES})
    target_link_libraries(tst_${name} PRIVATE ${ARG_LIBS} Qt5::Test)
    add_test(NAME ${name} COMMAND tst_${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
