// The sprite writer: turns a sprite's text source into a sprite file, with the game's own writer.
// sample/README.md describes the source.

#include "sprite_source.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: sprite_writer SOURCE.json OUT.spr\n", stderr);
        return 2;
    }
    try {
        sprite_writer::write(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& mistake) {
        std::fprintf(stderr, "%s: error: %s\n", argv[1], mistake.what());
        return 1;
    }
}
