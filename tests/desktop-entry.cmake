# Checks the launcher entry with desktop-file-validate and the AppStream file with appstreamcli,
# and that the entry names the app in Arabic and carries keywords for a desktop's search.
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate refuses ${ENTRY}:\n${out}")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${METAINFO} RESULT_VARIABLE rc
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "appstreamcli refuses ${METAINFO}:\n${out}")
endif()
# Read whole: the entry's keys hold brackets and its lists semicolons, which a CMake list of its
# lines would take apart.
file(READ ${ENTRY} entry)
foreach(key "Name\\[ar\\]" "Comment\\[ar\\]" "Keywords" "Keywords\\[ar\\]")
    if(NOT entry MATCHES "\n${key}=[^\n]")
        message(FATAL_ERROR "the launcher entry has no ${key}")
    endif()
endforeach()
