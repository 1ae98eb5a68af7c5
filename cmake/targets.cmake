# The kinds of target. Sources are found by folder, so a new file needs no line in a build file.

set(WENDREL_COMMON_HEADERS
    <algorithm> <array> <bit> <cmath> <cstdint> <cstring> <deque> <functional> <limits> <list>
    <map> <memory> <mutex> <numbers> <numeric> <optional> <set> <span> <string> <string_view>
    <tuple> <unordered_map> <utility> <variant> <vector>)

# wendrel_sources(OUT PATTERN...): the files that match, searched below the project's root.
function(wendrel_sources out)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# wendrel_subdirectories(PATTERN...): adds each matching folder that has a build file.
function(wendrel_subdirectories)
    foreach(pattern ${ARGN})
        file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern}/CMakeLists.txt)
        foreach(list ${lists})
            cmake_path(GET list PARENT_PATH folder)
            add_subdirectory(${folder})
        endforeach()
    endforeach()
endfunction()

# A target that only holds a precompiled header for others to reuse.
function(wendrel_header_set name)
    add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

wendrel_header_set(wendrel_pch ${WENDREL_COMMON_HEADERS})
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    # The same, for the folders that the test build optimises too.
    wendrel_header_set(wendrel_optimised_pch ${WENDREL_COMMON_HEADERS})
    target_compile_options(wendrel_optimised_pch PRIVATE -O1)
endif()
if(WENDREL_TESTS OR WENDREL_BENCHMARKS)
    wendrel_header_set(wendrel_test_pch ${WENDREL_COMMON_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    target_link_libraries(wendrel_test_pch PRIVATE GTest::gmock)
endif()

add_library(wendrel_sanitizer_defaults OBJECT ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)

# wendrel_program(NAME SOURCES file... USES library... [HEADER_SET target])
function(wendrel_program name)
    cmake_parse_arguments(arg "" HEADER_SET "SOURCES;USES" ${ARGN})
    if(NOT arg_HEADER_SET)
        set(arg_HEADER_SET wendrel_pch)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE wendrel_sanitizer_defaults ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM ${arg_HEADER_SET})
endfunction()

# The library wendrel_FOLDER, on top of the library of the folder below. `optimised` is OPTIMISED,
# OPTIMISED_IN_TESTS or empty (see wendrel_layer).
function(wendrel_layer_library folder below optimised uses exports)
    set(library wendrel_${folder})
    wendrel_sources(sources src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
    add_library(${library} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${library} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${library} PUBLIC ${exports} PRIVATE ${uses})
    if(below)
        target_link_libraries(${library} PUBLIC wendrel_${below})
    endif()
    if(optimised STREQUAL "OPTIMISED")
        target_compile_options(${library} PRIVATE $<$<CONFIG:Debug>:-O1>)
        target_precompile_headers(${library} PRIVATE ${WENDREL_COMMON_HEADERS})
    elseif(optimised AND TARGET wendrel_optimised_pch)
        target_compile_options(${library} PRIVATE -O1)
        target_precompile_headers(${library} REUSE_FROM wendrel_optimised_pch)
    else()
        target_precompile_headers(${library} REUSE_FROM wendrel_pch)
    endif()
endfunction()

# The library FOLDER_support: the fixtures of tests/support/FOLDER and of all folders below.
function(wendrel_layer_support folder below uses)
    set(support ${folder}_support)
    wendrel_sources(sources tests/support/${folder}/*.cpp)
    add_library(${support} STATIC ${sources} ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${support} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${support} PUBLIC wendrel_${folder} GTest::gmock PRIVATE ${uses})
    target_precompile_headers(${support} REUSE_FROM wendrel_test_pch)
    if(below)
        target_link_libraries(${support} PUBLIC ${below}_support)
    endif()
endfunction()

# wendrel_test_suites(PROGRAM PREFIX FILTER): a test PREFIX/SUITE for each suite of the gtest
# PROGRAM that FILTER lets through, which runs the suite's cases in one process. The suites are
# listed when ctest starts, once the program has been built anew, as gtest_discover_tests does.
function(wendrel_test_suites program prefix filter)
    set(listed ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${program}_suites_include.cmake)
    set(list_script ${PROJECT_SOURCE_DIR}/cmake/list_test_suites.cmake)
    set(template [==[
set(program [[$<TARGET_FILE:@program@>]])
set(listed [[@listed@]])
if(NOT EXISTS "${program}")
    add_test([[@program@_NOT_BUILT]] [[@program@_NOT_BUILT]])
    return()
endif()
if(NOT EXISTS "${listed}" OR "${program}" IS_NEWER_THAN "${listed}"
   OR [[@list_script@]] IS_NEWER_THAN "${listed}"
   OR [[@include_file@]] IS_NEWER_THAN "${listed}")
    execute_process(COMMAND [[@CMAKE_COMMAND@]] -DPROGRAM=${program} [[-DPREFIX=@prefix@]]
        [[-DFILTER=@filter@]] -DTIMEOUT=600 [[-DCOSTS=@costs@]]
        [[-DWORK=@CMAKE_CURRENT_BINARY_DIR@]]
        -DOUT=${listed} -P [[@list_script@]] RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        file(REMOVE "${listed}")
        add_test([[@program@_NOT_LISTED]] [[@program@_NOT_LISTED]])
        return()
    endif()
endif()
include("${listed}")
]==])
    # The names in @ are filled in now, the program's file when the build files are generated.
    list(JOIN WENDREL_SUITE_COSTS "," costs)
    string(CONFIGURE "${template}" content @ONLY)
    file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The share of a large suite that one of its programs runs.
set(WENDREL_SUITE_SHARES 8)
# The suites that take longest under the sanitizers, with their seconds in a parallel run of every
# test on a busy machine, as the costs by which such a run starts them (the plays have theirs in
# tools/playtest): among the plays, not after them, so that none is left running alone at the end.
set(WENDREL_SUITE_COSTS app/SampleStorySaved=49 system/UpdateCheck=21 app/SampleBattleSaved=16)
# A share of the catalogue's numbers.
set(WENDREL_SHARE_COST 30)

# The programs FOLDER_tests and FOLDER_bench. The cases of the suites that `batched` matches (a
# gtest filter) start no program each, but run a share at a time, as tests FOLDER/SUITE/share_N.
function(wendrel_layer_checks folder uses batched)
    wendrel_sources(tests tests/${folder}/*.cpp)
    if(WENDREL_TESTS AND tests)
        wendrel_program(${folder}_tests SOURCES ${tests} HEADER_SET wendrel_test_pch
            USES ${folder}_support ${uses} GTest::gmock_main)
        set(filter "*")
        if(batched)
            set(filter "-${batched}")
        endif()
        wendrel_test_suites(${folder}_tests ${folder}/ "${filter}")
        if(batched)
            string(REGEX REPLACE "[/.]?\\*$" "" suite "${batched}")
            math(EXPR last "${WENDREL_SUITE_SHARES} - 1")
            foreach(share RANGE ${last})
                add_test(NAME ${folder}/${suite}/share_${share}
                    COMMAND ${folder}_tests --gtest_filter=${batched} --gtest_brief=1)
                set_tests_properties(${folder}/${suite}/share_${share} PROPERTIES TIMEOUT 600
                    COST ${WENDREL_SHARE_COST} ENVIRONMENT
                    "GTEST_TOTAL_SHARDS=${WENDREL_SUITE_SHARES};GTEST_SHARD_INDEX=${share}")
            endforeach()
        endif()
    endif()
    wendrel_sources(benchmarks bench/${folder}/*.cpp)
    if(WENDREL_BENCHMARKS AND benchmarks)
        wendrel_program(${folder}_bench SOURCES ${benchmarks} HEADER_SET wendrel_test_pch
            USES ${folder}_support ${uses} PkgConfig::epoxy benchmark::benchmark_main)
    endif()
endfunction()

# wendrel_layer(FOLDER [OPTIMISED | OPTIMISED_IN_TESTS] [BATCHED filter] [USES library...]
#               [EXPORTS library...])
#
# One folder of src/ with its fixtures, tests and benchmarks. The headers of what it USES stay
# inside it; those of what it EXPORTS are seen by the folders above. An OPTIMISED folder is so in
# the test build too, because it works on every pixel or sample. One OPTIMISED_IN_TESTS is so in the
# test build, where the sanitizers still check it, because the plays run it for every thing drawn
# in every frame; other builds compile it as any folder. The suites that BATCHED matches run a
# share of their cases at a time: starting the sanitized program takes longer than one case.
function(wendrel_layer folder)
    cmake_parse_arguments(arg "OPTIMISED;OPTIMISED_IN_TESTS" "BATCHED" "USES;EXPORTS" ${ARGN})
    set(optimised "")
    if(arg_OPTIMISED)
        set(optimised OPTIMISED)
    elseif(arg_OPTIMISED_IN_TESTS)
        set(optimised OPTIMISED_IN_TESTS)
    endif()
    wendrel_layer_library(${folder} "${WENDREL_TOP_LAYER}" "${optimised}" "${arg_USES}"
        "${arg_EXPORTS}")
    if(WENDREL_TESTS OR WENDREL_BENCHMARKS)
        wendrel_layer_support(${folder} "${WENDREL_TOP_LAYER}" "${arg_USES}")
        wendrel_layer_checks(${folder} "${arg_USES}" "${arg_BATCHED}")
    endif()
    set(WENDREL_TOP_LAYER ${folder} PARENT_SCOPE)
endfunction()

# Only one file learns where the checkout lies, so that all others compile the same everywhere.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/platform/project_folders.cpp
    PROPERTIES COMPILE_DEFINITIONS
    "WENDREL_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";WENDREL_BIN_DIR=\"${PROJECT_BINARY_DIR}/bin\"")
