#include "corex/formats/zip_block.h"
#include "fuzz/fuzz.h"

fuzz::target_t fuzz::zip_block()
{
    const auto seeds = [] {
        return std::vector<bytes_t>{
            *ByteToZip(bytes_of_text("one lantern, two lanterns, three lanterns")),
            *ByteToZip(bytes_t(100'000, 1)), *ByteToZip({})};
    };
    return {[](byte_view_t bytes) { ZipToByte(bytes); }, seeds};
}
