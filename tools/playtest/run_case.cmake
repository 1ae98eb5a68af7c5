# Runs one script of tests/play: cmake -DPLAYTEST=program -DSCRIPT=script -DWORK=folder
# [-DFRESH=ON] -P ...
#
# The script runs in a process of its own, in WORK, which FRESH empties first (a case's first
# script does so; the next ones of a folder go on where it left off) and which is kept afterwards
# for its screenshots. These comment lines in a script say how to run it:
#
#     -- args: dungeon                  the arguments for the game's scripts
#     -- options: --seed 7 --no-raster  playtest's own options
#     -- fails: SCRIPT RUNTIME ERROR    the run must fail, with output that matches this
#     -- waits: REASON                  the case stays off for now (see CMakeLists.txt)

function(read_directive out script name)
    file(STRINGS ${script} line REGEX "^-- ${name}: " LIMIT_COUNT 1 ENCODING UTF-8)
    string(REGEX REPLACE "^-- ${name}: +" "" line "${line}")
    set(${out} "${line}" PARENT_SCOPE)
endfunction()

read_directive(args ${SCRIPT} args)
read_directive(options ${SCRIPT} options)
read_directive(failure ${SCRIPT} fails)
separate_arguments(args UNIX_COMMAND "${args}")
separate_arguments(options UNIX_COMMAND "${options}")
if(FRESH)
    file(REMOVE_RECURSE ${WORK})
endif()
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PLAYTEST} --user ${WORK}/user ${options} ${SCRIPT} ${args}
    WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
    OUTPUT_VARIABLE output ERROR_VARIABLE output ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(failure STREQUAL "")
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${SCRIPT} ended with ${status}")
    endif()
elseif(NOT status EQUAL 1 OR NOT output MATCHES "${failure}" OR output MATCHES "Sanitizer")
    message(FATAL_ERROR "${SCRIPT} ended with ${status}, and not by \"${failure}\"")
endif()
