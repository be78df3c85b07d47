# zvr_add_test_device_plugin(<target> <output dir> <family> <models>)
# Builds the test device plug-in for one family; <models> is C++ text, a list
# of {"name", type id} entries.
set(ZVR_TESTPLUG_SOURCE ${CMAKE_CURRENT_LIST_DIR}/testplug.cpp)

function(zvr_add_test_device_plugin target output_dir family models)
    set(gen ${CMAKE_CURRENT_BINARY_DIR}/${target}_gen)
    file(WRITE ${gen}/testplug_models.h.in
        "#define TESTPLUG_FAMILY \"${family}\"\n#define TESTPLUG_MODELS ${models}\n")
    configure_file(${gen}/testplug_models.h.in ${gen}/testplug_models.h COPYONLY)
    zvr_add_device_plugin(${target} OUTPUT_DIR ${output_dir}
        SOURCES ${ZVR_TESTPLUG_SOURCE})
    target_include_directories(${target} PRIVATE ${gen})
endfunction()
