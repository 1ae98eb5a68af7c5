#include "corex/files/pak_archive.h"
#include "fuzz/fuzz.h"

fuzz::target_t fuzz::archive()
{
    const auto run = [](byte_view_t bytes) {
        const PakArchive archive(u"fuzz.pak", bytes_t(bytes.begin(), bytes.end()));
        for (const std::u16string& key : archive.keys()) {
            archive.read(key);
            archive.read(key, 10);
        }
    };
    const auto seeds = [] {
        const archive_entry_t entries[] = {
            {"data/packed.dat", bytes_t(300, 'a'), true},
            {"bmp/stored.png", bytes_t(20, 'b'), false},
            {"empty", {}, true},
        };
        return std::vector<bytes_t>{write_archive(entries), write_archive(std::span(entries, 1))};
    };
    return {run, seeds};
}
