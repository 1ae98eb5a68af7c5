# Runs the generator PROGRAM into the folder OUT, unless it has run before with the same code and
# INPUTS. A change to the game links again every generator that uses its libraries, but seldom
# changes the few functions that one really holds.

set(fingerprint "")
foreach(file ${PROGRAM} ${INPUTS})
    file(SHA1 ${file} hash)
    string(APPEND fingerprint "${hash} ${file}\n")
endforeach()

if(EXISTS ${OUT}.stamp AND EXISTS ${OUT})
    file(READ ${OUT}.stamp last_fingerprint)
    if(fingerprint STREQUAL last_fingerprint)
        return()
    endif()
endif()

file(REMOVE_RECURSE ${OUT} ${OUT}.stamp)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PROGRAM} ${OUT} ${FOLDER} COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUT}.stamp "${fingerprint}")
