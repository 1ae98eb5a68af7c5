// The data compiler: turns the text sources of a game into the files that the program reads.
// sample/README.md describes the sources.

#include "data_compiler/commands.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

namespace {

struct command_t {
    std::string_view name;
    void (*run)(const platform::path_t& in, const platform::path_t& out);
};

constexpr command_t commands[] = {
    {"data", data_compiler::compile_data},
    {"language", data_compiler::compile_language},
    {"pack", data_compiler::pack},
};

constexpr char usage[] = "usage: data_compiler data SOURCE_FOLDER OUT_FOLDER\n"
                         "       data_compiler language SOURCE.json OUT.bin\n"
                         "       data_compiler pack LIST OUT.pak\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string_view name = argc == 4 ? argv[1] : "";
    const command_t* command = std::ranges::find(commands, name, &command_t::name);
    if (command == std::end(commands)) {
        std::fputs(usage, stderr);
        return 2;
    }

    try {
        command->run(argv[2], argv[3]);
        return 0;
    } catch (const std::exception& mistake) {
        std::fprintf(stderr, "error: %s\n", mistake.what());
        return 1;
    }
}
