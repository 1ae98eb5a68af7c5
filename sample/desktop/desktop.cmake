# The desktop's entry for the game and its icon, rendered at the usual sizes. They are installed
# with the program, and stay out of the archive.

set(desktop ${CMAKE_CURRENT_LIST_DIR})
set(icon_sizes 16 22 24 32 48 64 128 256)
set(desktop_files "")

foreach(size ${icon_sizes})
    set(folder ${stage}/icons/hicolor/${size}x${size}/apps)
    file(MAKE_DIRECTORY ${folder})
    add_custom_command(OUTPUT ${folder}/wendrel.png
        COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${folder}/wendrel.png
            ${desktop}/wendrel.svg
        DEPENDS ${desktop}/wendrel.svg COMMENT "Rendering the icon at ${size} pixels" VERBATIM)
    list(APPEND desktop_files ${folder}/wendrel.png)
    install(FILES ${folder}/wendrel.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${desktop}/wendrel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The entry names the installed program by its full path, so that it starts from any prefix.
install(CODE "
    set(PROGRAM \"${CMAKE_INSTALL_BINDIR}/wendrel\")
    cmake_path(ABSOLUTE_PATH PROGRAM BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${desktop}/wendrel.desktop\" \"${stage}/wendrel.desktop\" @ONLY)
")
install(FILES ${stage}/wendrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
