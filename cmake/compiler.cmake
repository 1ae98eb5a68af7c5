# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers leave fields at their defaults on purpose, hence the one exception.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# A run must repeat exactly on every machine, so a multiply and an add are never fused.
add_compile_options(-ffp-contract=off)
# Qt needs these; every target gets them so that one precompiled header fits all.
add_compile_options(-fPIC -pthread)
add_link_options(-pthread)

if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # With the optimiser on, g++ 12 raises these falsely inside the standard library.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(WENDREL_SANITIZERS)
    add_compile_options(-fsanitize=${WENDREL_SANITIZERS} -fno-sanitize-recover=all
        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${WENDREL_SANITIZERS})
    if(WENDREL_SANITIZERS MATCHES "address")
        # The checks leave millions of relative relocations (the places they report), which a
        # position-independent program applies at every start: about a third of a second, and
        # the tests start their programs thousands of times. At a fixed address there are none.
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
    endif()
endif()

find_program(MOLD mold)
if(MOLD)
    # Code on pages of its own keeps the read-only-after-relocation segment page aligned: without
    # it, a small thread-local block can start that segment in a page no segment maps, and the
    # loader refuses the program ("cannot apply additional memory protection after relocation").
    add_link_options(-fuse-ld=mold -Wl,-z,separate-code)
endif()

# With paths made relative, several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
