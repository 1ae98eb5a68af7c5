# Runs one case of tests/play: cmake -DPLAYTEST=program -DCASE=script-or-folder -DWORK=folder -P ...
#
# Each script runs in a process of its own, in WORK, which starts out empty and is kept afterwards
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

function(run_script script)
    read_directive(args ${script} args)
    read_directive(options ${script} options)
    read_directive(failure ${script} fails)
    separate_arguments(args UNIX_COMMAND "${args}")
    separate_arguments(options UNIX_COMMAND "${options}")
    execute_process(COMMAND ${PLAYTEST} --user ${WORK}/user ${options} ${script} ${args}
        WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
        OUTPUT_VARIABLE output ERROR_VARIABLE output ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
    if(failure STREQUAL "")
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${script} ended with ${status}")
        endif()
    elseif(NOT status EQUAL 1 OR NOT output MATCHES "${failure}" OR output MATCHES "Sanitizer")
        message(FATAL_ERROR "${script} ended with ${status}, and not by \"${failure}\"")
    endif()
endfunction()

set(scripts ${CASE})
if(IS_DIRECTORY ${CASE})
    file(GLOB scripts ${CASE}/*.lua)
    list(SORT scripts COMPARE NATURAL)
endif()
if(NOT scripts)
    message(FATAL_ERROR "${CASE} holds no script")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${scripts})
    run_script(${script})
endforeach()
