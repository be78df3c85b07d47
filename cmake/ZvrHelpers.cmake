# Helpers shared by the folders of the project.

# The project's source folder, taken from this file's place, so the helpers
# find the project's files also when a plug-in folder is built by a project
# of its own (tests/auto/firmwarekey).
get_filename_component(ZVR_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Links with lld where the compiler can use it (scripts/deps.sh installs it).
# A test run links some hundred test programs and plug-ins, each with its
# debug information, and the sanitizer pass links them all again; lld links
# each in a fraction of the default linker's time. ZVR_USE_LLD=OFF keeps the
# compiler's own linker.
option(ZVR_USE_LLD "Link with lld when the compiler can use it" ON)
if(ZVR_USE_LLD)
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld)
    check_cxx_source_compiles("int main() { return 0; }" ZVR_HAVE_LLD)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(ZVR_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# A plug-in built into the program's plugins/ folder is one the program loads;
# the target "program" (top-level CMakeLists.txt) builds them all. Test
# plug-ins go to folders of their own and stay out of it.
function(zvr_program_plugin target output_dir)
    if("${output_dir}" STREQUAL "${ZVR_PLUGIN_DIR}")
        set_property(GLOBAL APPEND PROPERTY ZVR_PROGRAM_PLUGINS ${target})
    endif()
endfunction()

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
    zvr_program_plugin(${target} ${ARG_OUTPUT_DIR})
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
    zvr_program_plugin(${target} ${ARG_OUTPUT_DIR})
endfunction()

# zvr_firmware_key(<target> [VARIABLE <name>])
# Compiles a firmware key into <target> alone: the 32 hex digits of the
# variable (default: the cache variable ZVR_FIRMWARE_KEY_<TARGET>) are the 16
# key bytes in order. The key goes into a generated source in the build tree,
# never onto a command line or into the log. Left empty, the target is built
# without a key and refuses enciphered upgrades.
function(zvr_firmware_key target)
    cmake_parse_arguments(ARG "" "VARIABLE" "" ${ARGN})
    if(ARG_VARIABLE)
        set(var ${ARG_VARIABLE})
    else()
        string(TOUPPER "${target}" upper)
        string(MAKE_C_IDENTIFIER "${upper}" upper)
        set(var ZVR_FIRMWARE_KEY_${upper})
        # The settings a user gives keys with; the README names each.
        set_property(GLOBAL APPEND PROPERTY ZVR_FIRMWARE_KEY_SETTINGS ${var})
    endif()
    set(key "${${var}}")
    if(NOT DEFINED ${var})
        set(${var} "" CACHE STRING "Firmware key of ${target}: 32 hex digits (keep out of the repository)")
    endif()
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_firmware_key.cpp)
    if(key STREQUAL "")
        # A key emptied in a folder that was built with one: its generated
        # source and that source's object (with the compiler's dependency
        # notes beside it) would keep the old key in the folder, although no
        # target uses them any more.
        file(REMOVE ${out})
        file(GLOB_RECURSE stale LIST_DIRECTORIES false
            ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/${target}_firmware_key.cpp.*)
        if(stale)
            file(REMOVE ${stale})
        endif()
        message(STATUS "${target}: no firmware key (${var} empty); enciphered upgrades are refused")
        return()
    endif()
    if(NOT key MATCHES "^[0-9A-Fa-f]+$")
        message(FATAL_ERROR "${var} must hold 32 hex digits")
    endif()
    string(LENGTH "${key}" key_length)
    if(NOT key_length EQUAL 32)
        message(FATAL_ERROR "${var} must hold 32 hex digits")
    endif()
    set(bytes "")
    foreach(i RANGE 0 15)
        math(EXPR at "${i} * 2")
        string(SUBSTRING "${key}" ${at} 2 byte)
        string(APPEND bytes "0x${byte}, ")
    endforeach()
    set(content "// Generated by zvr_firmware_key from ${var}. Never copy into the repository.
#include <QtGlobal>

Q_DECL_HIDDEN bool zvr_firmware_key(quint32 key[4])
{
    static const unsigned char bytes[16] = { ${bytes}};
    for (int i = 0; i < 4; ++i)
        key[i] = quint32(bytes[4 * i]) | quint32(bytes[4 * i + 1]) << 8
                 | quint32(bytes[4 * i + 2]) << 16 | quint32(bytes[4 * i + 3]) << 24;
    return true;
}
")
    # Rewritten only when the key changes, so a configure run rebuilds nothing.
    set(old "")
    if(EXISTS ${out})
        file(READ ${out} old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE ${out} "${content}")
    endif()
    if(NOT CMAKE_VERSION VERSION_LESS 3.19)
        file(CHMOD ${out} PERMISSIONS OWNER_READ OWNER_WRITE)
    endif()
    target_sources(${target} PRIVATE ${out})
endfunction()

# zvr_add_family_library(<target> SOURCES ... [LIBS ...])
# Code shared by several device plug-ins (a device family's pages, a page
# base): a static, position-independent library with hidden symbols, linked
# into each plug-in that uses it, so every plug-in keeps its own copy of the
# framework's per-plug-in state (parameter table, translation flag, key).
# A build that imports the library already built elsewhere (a plug-in built
# alone against the project's build) links that one and builds none.
function(zvr_add_family_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(TARGET ${target})
        get_target_property(imported ${target} IMPORTED)
        if(imported)
            return()
        endif()
    endif()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}
        ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include)
    target_link_libraries(${target} PUBLIC plugin_framework common ${ARG_LIBS}
        Qt5::Widgets Qt5::Svg)
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# zvr_add_plugin_translation(<target> <file.ts>)
# Builds a plug-in's translation source into translations/ru/ beside the
# program, where the plug-in's translation loader looks for it, whenever the
# plug-in is built. The framework's own texts (plugin-framework_ru.ts) go into
# every plug-in's file: each plug-in links the framework, and the program
# takes a framework text from whichever plug-in's translation it finds first,
# so they must all carry the one translation of it.
function(zvr_add_plugin_translation target ts)
    get_filename_component(ts_path ${ts} ABSOLUTE)
    get_filename_component(qm_name ${ts} NAME_WE)
    set(framework_ts ${ZVR_SOURCE_ROOT}/plugin_framework/plugin-framework_ru.ts)
    set(qm ${ZVR_TRANSLATION_DIR}/${qm_name}.qm)
    add_custom_command(OUTPUT ${qm}
        COMMAND Qt5::lrelease ${ts_path} ${framework_ts} -qm ${qm}
        DEPENDS ${ts_path} ${framework_ts} VERBATIM)
    add_custom_target(${target}_translation ALL DEPENDS ${qm})
    add_dependencies(${target} ${target}_translation)
endfunction()
