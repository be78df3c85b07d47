# Helpers for the test programs, the benchmarks and the fuzz targets
# (tests/CMakeLists.txt includes this file).

# The time-outs only catch a test that hangs. A build with the sanitizers
# runs every test several times slower, and a busy machine slows it again
# (one test that takes 20 s took two minutes there), so that build scales
# them (scripts/test.sh sets 4).
set(ZVR_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor on every test's time-out")

# Compile options of the test programs, the test kit, the simulators and the
# test plug-ins (not of the benchmarks or the fuzz targets, whose own code is
# what they time or drive), after the build's own, so that an optimisation
# level given here wins (tests/CMakeLists.txt gives them). The tests' own
# code is most of what is compiled and little of what runs: -O0 compiles it
# in some half the time of -O2 (or of -O1 with the sanitizers), and debug
# information of line tables alone (-g1, as the sanitizer build gives all
# code) in about a sixth less time than full information, while
# backtraces and sanitizer reports still name each function and line. The
# program's code the tests run keeps the build's options. For a debugger
# that shows a test's variables, configure with -DZVR_TEST_COMPILE_OPTIONS=-O0.
set(ZVR_TEST_COMPILE_OPTIONS "-O0;-g1" CACHE STRING "Compile options of the test programs and the test kit")

# Every plug-in the program loads from its plugins/ folder: the device lines
# and the two sensor sets.
set(ZVR_ALL_PLUGINS zvr_370_plug zvr_173_plug zvr_460_plug zvr_625_plug ylm_5xx_plug ylm_308_plug
    stock_sensors_plug extra_sensors_plug)

# The longest tests with their rough times in seconds, measured in the
# ordinary build on a busy machine. CTest starts the tests of a higher COST
# first; a new build folder has no record of earlier runs, and without this
# it starts them in the order they are listed, so on a machine with few
# processors a long test could start late and run on alone at the end. Only
# a test that takes a quarter of a minute or more belongs here; a test that
# runs alone (RUN_SERIAL) gains nothing from it.
set(ZVR_LONG_TESTS
    roundtrip_history 200
    fuzz_deviceimage 190
    filegaps 190
    screenshot 170
    windowstates 130
    roundtrip 115
    crashreport 110
    steadypage_russian_1280 45
    steadypage_russian_1024 45
    steadypage_english_1280 45
    steadypage_english_1024 45
    roundtrip_failures_part_way 105
    fuzz_configfile 85
    lazybuild_russian 70
    lazybuild_english 65
    coreslots 60
    ylmpluginpages 50
    roundtripseeds 40
    firmwarekey_build 40
    kmultidev 30
    kpelmory 25
    picturesizes 25
    monitors 25
    coreactions 20
    zvr460bus 20
    smallscreen_russian 20
    smallscreen_english 20
    zvr370run 20
    instancegate 20
    ylm5xxrun 15
    pagedoors 15
    ktarvo 15
)

# zvr_test_cost(<test>): gives the test its COST from ZVR_LONG_TESTS, if it
# is listed there.
function(zvr_test_cost test)
    list(FIND ZVR_LONG_TESTS ${test} at)
    if(at GREATER -1)
        math(EXPR at "${at} + 1")
        list(GET ZVR_LONG_TESTS ${at} cost)
        set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
endfunction()

# zvr_add_test(<name> SOURCES ... [LIBS ...] [SERIAL_LINE] [TIMEOUT seconds]
#              [MAIN_WINDOW] [PLUGINS <plug-in target> ...]
#              [PARTS <test function> ...])
# One QtTest program per class or behaviour, run by CTest on the offscreen
# platform. SERIAL_LINE marks a test that times frames on a pseudo-terminal
# at the devices' 9600 baud, whose silence of 52 ms ends a frame: it runs
# alone, so a busy machine can't stretch the silences it measures. A test
# whose simulated lines all run at the tests' slower speed
# (SimSerialBus::test_baud) needs no such care and runs beside the others.
# MAIN_WINDOW marks a test that drives the program's main window: it links
# the window and the test kit's window set-up, and reads the window's form,
# generated from the program's .ui file. PLUGINS puts copies of those built
# plug-ins into plugins/ beside the test program (zvr_test_plugins); a test
# built elsewhere calls zvr_test_plugins itself. Every test program waits at
# its exit for its other threads to end (tests/kit/threadsatexit.cpp), and
# one that crashes or aborts ends at once, naming the test function, with a
# short stack (tests/kit/crashtrace.cpp).
# PARTS splits a long program into tests that can run side by side: each
# function named runs as the test <name>_<function>, and the test <name> runs
# every other function of the program (ZvrTestRest.sh asks the program for
# them, so a new function is never left out). A part gets the program's
# TIMEOUT.
function(zvr_add_test name)
    cmake_parse_arguments(ARG "SERIAL_LINE;MAIN_WINDOW" "TIMEOUT" "SOURCES;LIBS;PLUGINS;PARTS" ${ARGN})
    add_executable(tst_${name} ${ARG_SOURCES})
    target_link_libraries(tst_${name} PRIVATE ${ARG_LIBS} Qt5::Test threadsatexit crashtrace)
    if(ARG_MAIN_WINDOW)
        target_link_libraries(tst_${name} PRIVATE windowkit app_core testkit devsim)
        set_target_properties(tst_${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/app)
    endif()
    if(ARG_PLUGINS)
        zvr_test_plugins(tst_${name} PLUGINS ${ARG_PLUGINS})
    endif()
    set(tests ${name})
    if(ARG_PARTS)
        add_test(NAME ${name} COMMAND sh ${ZVR_TEST_REST_SCRIPT} $<TARGET_FILE:tst_${name}> ${ARG_PARTS})
        foreach(part ${ARG_PARTS})
            add_test(NAME ${name}_${part} COMMAND tst_${name} ${part})
            list(APPEND tests ${name}_${part})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND tst_${name})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    math(EXPR timeout "${ARG_TIMEOUT} * ${ZVR_TEST_TIMEOUT_SCALE}")
    # QtTest ends a program whose one test function (one data row) runs
    # five minutes, whatever CTest allows the whole program; under the
    # sanitizers on a busy machine a long row of a window test can take
    # that long. CTest's time-out, which scales, is the one limit: QtTest's
    # own is set to it. A program still running near that limit ends itself,
    # naming the test function and data row it hangs in
    # (tests/kit/crashtrace.cpp), where CTest would end it without a word.
    math(EXPR function_ms "${timeout} * 1000")
    # On a crash QtTest would first run a debugger on the program to print
    # every thread's stack with its variables, which takes as long as the
    # stack is deep: minutes on a stack overflow, past the time-out, which
    # then hides the crash. The program's own short stack (crashtrace.cpp)
    # and the sanitizers' reports say where instead. Programs a test starts
    # inherit the setting.
    foreach(test ${tests})
        set_tests_properties(${test} PROPERTIES
            TIMEOUT ${timeout}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${function_ms};QTEST_DISABLE_STACK_DUMP=1;ZVR_TEST_TIME_LIMIT=${timeout}")
        if(ARG_SERIAL_LINE)
            set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
        endif()
        zvr_test_cost(${test})
    endforeach()
endfunction()
set(ZVR_TEST_REST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ZvrTestRest.sh)

# zvr_test_plugins(<target> [DIR <folder>] PLUGINS <plug-in target> ...)
# Copies of built plug-ins in a plugins/ folder laid out as the program's
# (default: plugins/ in the current build folder, beside the test programs
# built there), for a test that loads them the way
# the program does; the converter pages look for their sensors there. The
# copies follow the built plug-ins, so a changed plug-in reaches the test
# without relinking it. A copy made after linking would not: the test would
# run the plug-in it was last linked with.
function(zvr_test_plugins target)
    cmake_parse_arguments(ARG "" "DIR" "PLUGINS" ${ARGN})
    if(NOT ARG_DIR)
        # Not $<TARGET_FILE_DIR>: the copies would then wait for the target
        # they are made for.
        set(ARG_DIR ${CMAKE_CURRENT_BINARY_DIR}/plugins)
    endif()
    set(files)
    foreach(plugin ${ARG_PLUGINS})
        list(APPEND files $<TARGET_FILE:${plugin}>)
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_plugins.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_DIR}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${ARG_DIR}/
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${ARG_PLUGINS} ${files}
        COMMENT "Copying the plug-ins for ${target}")
    add_custom_target(${target}_plugins DEPENDS ${stamp})
    add_dependencies(${target} ${target}_plugins)
endfunction()

# zvr_test_translations(<test-target> <plug-in-target> <file.qm> ...)
# A test that loads a built plug-in gets the plug-in's translations in its own
# translations/ru/ folder, where the plug-in looks for them beside the
# program. The copies follow the built files, so a changed .ts reaches the
# test without relinking it.
function(zvr_test_translations target plugin)
    set(ru ${CMAKE_CURRENT_BINARY_DIR}/translations/ru)
    set(copies)
    foreach(qm ${ARGN})
        add_custom_command(OUTPUT ${ru}/${qm}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${ru}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZVR_TRANSLATION_DIR}/${qm} ${ru}/${qm}
            DEPENDS ${ZVR_TRANSLATION_DIR}/${qm}
            COMMENT "Copying ${qm} for ${target}")
        list(APPEND copies ${ru}/${qm})
    endforeach()
    add_custom_target(${target}_translations DEPENDS ${copies})
    add_dependencies(${target}_translations ${plugin} ${plugin}_translation)
    add_dependencies(${target} ${target}_translations)
endfunction()

# zvr_test_language(<target> <english|russian>)
# A window test built once per language runs from a folder of its own
# (<language>/ in the current build folder), so the two entries can run side
# by side, each laying out its translations there (tests/kit's
# ProgramTranslations, from TRANSLATIONS_FOLDER); ENGLISH says which it is.
function(zvr_test_language target language)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${language})
    add_dependencies(${target} app_translations)
    if(language STREQUAL "english")
        set(in_english 1)
    else()
        set(in_english 0)
    endif()
    target_compile_definitions(${target} PRIVATE
        ENGLISH=${in_english}
        TRANSLATIONS_FOLDER="${ZVR_TRANSLATION_DIR}")
endfunction()
