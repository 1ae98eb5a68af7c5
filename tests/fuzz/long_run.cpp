// A fuzz program under libFuzzer. Its first argument is the corpus folder, which gets the target's
// seeds; the others are libFuzzer's.

#include "fuzz/fuzz.h"
#include "platform/file.h"

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv,
                                   int (*run)(const std::uint8_t*, std::size_t));

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER [-max_total_time=SECONDS ...]\n", argv[0]);
        return 2;
    }

    static const fuzz::target_t target = fuzz::chosen_target();
    int number = 0;
    for (const bytes_t& seed : target.seeds())
        platform::replace_file(platform::path_t(argv[1]) / ("seed" + std::to_string(++number)),
                               seed);

    return LLVMFuzzerRunDriver(&argc, &argv, [](const std::uint8_t* bytes, std::size_t size) {
        target.run({bytes, size});
        return 0;
    });
}
