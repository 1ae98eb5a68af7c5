# The generators: NAME.cpp, or all of NAME/, is one program that writes files for the archive.
# They work on every pixel and sample, so every preset builds them optimised and unsanitized.

set(generators ${CMAKE_CURRENT_LIST_DIR})

sample_sources(kit_sources "^generators/kit/.*\\.cpp$")
add_library(sample_kit STATIC ${kit_sources})
target_include_directories(sample_kit PUBLIC ${generators} ${PROJECT_SOURCE_DIR}/src)
target_compile_options(sample_kit PUBLIC -O2 -g0 -fno-sanitize=all -ffunction-sections)
target_link_options(sample_kit PUBLIC -s -Wl,--gc-sections)
target_link_libraries(sample_kit PRIVATE ZLIB::ZLIB PkgConfig::vorbisenc)

# The game's libraries whose headers FILE... include, themselves or through the kit.
function(generator_libraries out)
    set(libraries "")
    set(seen "")
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending file)
        if(file IN_LIST seen OR NOT EXISTS ${file})
            continue()
        endif()
        list(APPEND seen ${file})
        file(STRINGS ${file} includes REGEX "^#include \"")
        foreach(line ${includes})
            if(line MATCHES "\"(kit/.*)\\.h\"")
                list(APPEND pending ${generators}/${CMAKE_MATCH_1}.h ${generators}/${CMAKE_MATCH_1}.cpp)
            elseif(line MATCHES "\"([a-z]+)/")
                if(TARGET wendrel_${CMAKE_MATCH_1})
                    list(APPEND libraries wendrel_${CMAKE_MATCH_1})
                endif()
            endif()
        endforeach()
    endwhile()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seen})
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()

set(names ${sources})
list(FILTER names INCLUDE REGEX "^generators/.*\\.cpp$")
list(TRANSFORM names REPLACE "^generators/([^/.]*).*$" "\\1")
list(REMOVE_DUPLICATES names)
list(REMOVE_ITEM names kit)

foreach(name ${names})
    set(program generate_${name})
    sample_sources(code "^generators/${name}(/.*)?\\.(cpp|h)$")
    sample_sources(inputs "^generators/${name}/")
    list(REMOVE_ITEM inputs ${code})

    generator_libraries(libraries ${code})
    add_executable(${program} ${code})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${stage}/programs)
    target_link_libraries(${program} PRIVATE sample_kit ${libraries})
    if(libraries)
        target_link_libraries(${program} PRIVATE wendrel_sanitizer_defaults)
    else()
        target_link_options(${program} PRIVATE -fno-sanitize=all)
    endif()

    set(out ${stage}/generated/${name})
    add_custom_command(OUTPUT ${out}.stamp
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DFOLDER=${generators}/${name}
            "-DINPUTS=${inputs}" -DOUT=${out} -P ${generators}/run_generator.cmake
        DEPENDS ${program} ${inputs} COMMENT "Generating the sample's ${name}" VERBATIM)
    string(APPEND pack_list "${out}\n")
    list(APPEND pack_inputs ${out}.stamp)
endforeach()
