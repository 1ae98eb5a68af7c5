# What `cmake --install` makes: the program in bin/, its data in a folder of its own under share/,
# and the desktop's entry and icon. The program finds its data from its own folder, so an installed
# tree works under any prefix and may be moved as a whole.

include(GNUInstallDirs)
set(WENDREL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/wendrel)

file(RELATIVE_PATH installed_data ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/wendrel)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/platform/user_folders.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS "WENDREL_INSTALLED_DATA=\"${installed_data}\"")

if(TARGET wendrel)
    install(TARGETS wendrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
