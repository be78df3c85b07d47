# What zvr_add_test links into every test program, each an object library so
# that the linker keeps it without a reference: the wait for the program's
# other threads at its exit (threadsatexit.cpp) and the report of an abort
# (crashtrace.cpp). Included by this folder's CMakeLists.txt, and by the
# project of test programs that tests/auto/crashreport builds on its own.
add_library(threadsatexit OBJECT ${CMAKE_CURRENT_LIST_DIR}/threadsatexit.cpp)
add_library(crashtrace OBJECT ${CMAKE_CURRENT_LIST_DIR}/crashtrace.cpp)
target_link_libraries(crashtrace PRIVATE Qt5::Test)
