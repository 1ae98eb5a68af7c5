# Writes the tests of one gtest program, one test a suite, for ctest to include:
# cmake -DPROGRAM=file -DPREFIX=text -DFILTER=gtest_filter -DTIMEOUT=seconds -DWORK=folder
#       [-DCOSTS=test=seconds,...] -DOUT=file -P list_test_suites.cmake
#
# COSTS gives the long suites their cost, by which a parallel run starts them early.
#
# Each suite runs in one process of its own: starting a large sanitized program costs more than
# most of its cases. gtest reports the cases that failed by name, and only those (--gtest_brief).

execute_process(COMMAND ${PROGRAM} --gtest_list_tests "--gtest_filter=${FILTER}"
    WORKING_DIRECTORY ${WORK} TIMEOUT 120 RESULT_VARIABLE status OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} could not list its tests (${status}):\n${errors}")
endif()

# The listing names each suite on a line of its own, ending in a dot, with its cases indented
# below; a parameterised suite or case may be followed by a comment.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
        continue()
    endif()
    set(suite ${CMAKE_MATCH_1})
    string(APPEND script
        "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==]"
        " --gtest_brief=1)\n"
        "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT}"
        " WORKING_DIRECTORY [==[${WORK}]==])\n")
    if(",${COSTS}," MATCHES ",${PREFIX}${suite}=([0-9]+),")
        string(APPEND script
            "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES COST ${CMAKE_MATCH_1})\n")
    endif()
endforeach()
if(script STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} listed no suite")
endif()
file(WRITE ${OUT} "${script}")
