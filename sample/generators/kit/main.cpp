// Every generator program: runs the functions that its files declare with SAMPLE_GENERATOR.

#include "kit/generator.h"

#include <cstdio>
#include <exception>
#include <vector>

namespace {

struct generator_t {
    const char* name;
    void (*generate)(sample::output_t&);
};

std::vector<generator_t>& generators()
{
    static std::vector<generator_t> list;
    return list;
}

} // namespace

bool sample::register_generator(const char* name, void (*generate)(output_t&))
{
    generators().push_back({name, generate});
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER SOURCE_FOLDER\n", argv[0]);
        return 2;
    }

    sample::output_t out(argv[1], argv[2]);
    for (const generator_t& generator : generators()) {
        try {
            generator.generate(out);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "error: generator %s: %s\n", generator.name, error.what());
            return 1;
        }
    }
    return 0;
}
