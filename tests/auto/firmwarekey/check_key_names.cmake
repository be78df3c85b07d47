# cmake -DSETTINGS=<key settings the build reads, ','-separated>
#       -DREADME=<README.md> -DPLUGINS=<plug-in targets, ','-separated>
#       -P check_key_names.cmake
# The firmware key settings a user can give are the ones the README names:
# each plug-in in PLUGINS reads its setting ZVR_FIRMWARE_KEY_<TARGET>, every
# setting the build reads is named in the README, and the README names none
# that the build does not read (a key set there would configure nothing, and
# the plug-in would refuse every upgrade).
cmake_minimum_required(VERSION 3.16)
string(REPLACE "," ";" read "${SETTINGS}")
file(READ ${README} readme)
string(REGEX MATCHALL "ZVR_FIRMWARE_KEY_[A-Z0-9_]+" in_readme "${readme}")
list(REMOVE_DUPLICATES in_readme)

set(faults "")
string(REPLACE "," ";" plugins "${PLUGINS}")
foreach(target ${plugins})
    string(TOUPPER "${target}" upper)
    string(MAKE_C_IDENTIFIER "${upper}" upper)
    if(NOT ZVR_FIRMWARE_KEY_${upper} IN_LIST read)
        string(APPEND faults "\n  ${target} reads no ZVR_FIRMWARE_KEY_${upper}")
    endif()
endforeach()
foreach(name ${read})
    if(NOT name IN_LIST in_readme)
        string(APPEND faults "\n  ${name} is not named in the README")
    endif()
endforeach()
foreach(name ${in_readme})
    if(NOT name IN_LIST read)
        string(APPEND faults "\n  the README names ${name}, which no plug-in reads")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "firmware key settings:${faults}")
endif()
message(STATUS "firmware key settings read and named: ${read}")
