# The libraries that the project calls. packages.txt names the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)

pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(icu REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(mpg123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(sdl2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(vorbisenc REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(vorbisfile REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(x11 REQUIRED IMPORTED_TARGET x11 xkbcommon)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)

# Lua's C++ build: with the C build a script error would skip C++ destructors.
pkg_check_modules(lua REQUIRED IMPORTED_TARGET lua5.1-c++)
find_library(TOLUA_LIBRARY tolua++5.1 REQUIRED)
add_library(wendrel_lua INTERFACE)
target_link_libraries(wendrel_lua INTERFACE ${TOLUA_LIBRARY} PkgConfig::lua)

if(WENDREL_TESTS OR WENDREL_BENCHMARKS)
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()
if(WENDREL_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
