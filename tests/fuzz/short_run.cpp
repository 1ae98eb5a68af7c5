// A fuzz program as the tests run it: the target's seeds, then a fixed series of mutations.
// Given files, it runs just those.

#include "fuzz/fuzz.h"
#include "fuzz/mutator.h"
#include "platform/file.h"
#include "platform/user_folders.h"

#include <cstdio>
#include <span>

namespace {

constexpr std::uint32_t mutation_seed = 20240101;

/// In a block of its exact size, so that reading one byte too many is reported.
void run_input(const fuzz::target_t& target, const bytes_t& input)
{
    target.run(bytes_t(input));
}

int run_files(const fuzz::target_t& target, std::span<char*> files)
{
    for (const char* file : files) {
        const auto input = platform::read_file(file);
        if (!input) {
            std::fprintf(stderr, "%s cannot be read\n", file);
            return 2;
        }
        run_input(target, *input);
    }
    return 0;
}

int run_mutations(const fuzz::target_t& target)
{
    const std::vector<bytes_t> seeds = target.seeds();
    if (seeds.empty()) {
        std::fputs("The target has no seeds\n", stderr);
        return 1;
    }

    // Each input is on disk before it runs, so a crash or a hang leaves the culprit behind.
    const platform::path_t witness = platform::program_path().native() + ".input";
    std::fprintf(stderr, "After a failure the input is in %s\n", witness.c_str());
    platform::file_t file(witness, platform::file_t::mode_t::create);
    const auto run = [&](const bytes_t& input) {
        file.seek(0);
        file.write(input);
        std::filesystem::resize_file(witness, input.size());
        run_input(target, input);
    };

    run({});
    for (const bytes_t& seed : seeds)
        run(seed);
    fuzz::mutator_t mutator(seeds, mutation_seed);
    for (int i = 0; i < target.runs; ++i)
        run(mutator.next());

    platform::remove_file(witness);
    return 0;
}

} // namespace

/// An allocation sized by an unchecked field is a fault, even where the machine could serve it.
extern "C" const char* __asan_default_options()
{
    return "max_allocation_size_mb=256:intercept_tls_get_addr=0";
}

int main(int argc, char** argv)
{
    const fuzz::target_t target = fuzz::chosen_target();
    return argc > 1 ? run_files(target, {argv + 1, argv + argc}) : run_mutations(target);
}
