# Installs the build in BUILD under PREFIX, afresh, and checks that the program, its data, the
# desktop's entry and the icon are where the installed program and the desktop look for them.
#
#     cmake -DBUILD=DIR -DPREFIX=DIR -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(expected bin/wendrel share/wendrel/sample.pak share/wendrel/doc/index.html
    share/wendrel/doc/manual.pdf share/wendrel/doc/ja/manual.pdf
    share/applications/wendrel.desktop share/icons/hicolor/scalable/apps/wendrel.svg)
foreach(language en ja)
    list(APPEND expected share/wendrel/lang_${language}.bin share/wendrel/text_${language}.bin)
endforeach()
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/wendrel.png)
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/wendrel.desktop program REGEX "^Exec=")
if(NOT program STREQUAL "Exec=${PREFIX}/bin/wendrel")
    message(FATAL_ERROR "the desktop entry starts '${program}', not the installed program")
endif()
