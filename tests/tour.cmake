# Runs the app's tour on the demo feed server and checks that every picture it lists was written.
# The app itself fails the run on any QML warning and on any layout fault of a screen (a text that
# overflows, two tappable controls that overlap). SIZE (WxH) is the window's size, when given.
#
# Each run writes into a folder of its own below DIR, named by its start time and a unique part,
# so that two runs at once never share one; it prints the folder. Runs started over an hour ago
# are removed (a run is cut off long before that).
string(TIMESTAMP now "%s" UTC)
file(GLOB runs LIST_DIRECTORIES true ${DIR}/*-*)
foreach(run IN LISTS runs)
    get_filename_component(name ${run} NAME)
    if(name MATCHES "^([0-9]+)-")
        math(EXPR age "${now} - ${CMAKE_MATCH_1}")
        if(age GREATER 3600)
            file(REMOVE_RECURSE ${run})
        endif()
    endif()
endforeach()
# mktemp makes the folder under a name no other run has taken, in one step: a name picked at
# random and made afterwards could be picked by two runs.
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND mktemp -d ${DIR}/${now}-XXXXXXXX OUTPUT_VARIABLE RUN
    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR NOT IS_DIRECTORY "${RUN}")
    message(FATAL_ERROR "cannot make a folder for the tour under ${DIR}")
endif()

set(size_arguments)
if(SIZE)
    set(size_arguments --size ${SIZE})
endif()
# The app keeps the web engine's sandbox on; Chromium refuses to start with it as root.
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0" AND NOT "$ENV{QTWEBENGINE_CHROMIUM_FLAGS}" MATCHES "--no-sandbox")
    set(ENV{QTWEBENGINE_CHROMIUM_FLAGS} "$ENV{QTWEBENGINE_CHROMIUM_FLAGS} --no-sandbox")
endif()
execute_process(COMMAND ${APP} --demo --tour ${RUN} ${size_arguments} sorvantv://Programs-104
    RESULT_VARIABLE rc TIMEOUT 240)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the tour failed (${rc}); its pictures are in ${RUN}")
endif()
file(STRINGS ${RUN}/tour.txt pictures)
list(LENGTH pictures count)
if(count EQUAL 0)
    message(FATAL_ERROR "the tour listed no pictures")
endif()
foreach(picture IN LISTS pictures)
    if(NOT EXISTS ${RUN}/${picture})
        message(FATAL_ERROR "missing picture ${picture}")
    endif()
    file(SIZE ${RUN}/${picture} bytes)
    if(bytes LESS 1000)
        message(FATAL_ERROR "empty picture ${picture}")
    endif()
    if(SIZE)
        # A PNG's width and height are the two big-endian words at byte 16.
        file(READ ${RUN}/${picture} header OFFSET 16 LIMIT 8 HEX)
        string(SUBSTRING ${header} 0 8 width)
        string(SUBSTRING ${header} 8 8 height)
        math(EXPR width "0x${width}")
        math(EXPR height "0x${height}")
        if(NOT "${width}x${height}" STREQUAL SIZE)
            message(FATAL_ERROR "${picture} is ${width}x${height}, not ${SIZE}")
        endif()
    endif()
endforeach()
message(STATUS "tour: ${count} pictures in ${RUN}")
