#include "corex/log.h"
#include "fuzz/fuzz.h"
#include "system/title_data.h"

namespace {

/// The first byte says which of the title's files the rest is: a name file, a balloon file, or a
/// flag file read against a fixed name list.
void read_title_file(byte_view_t bytes)
{
    const log_silence_t quiet;
    if (bytes.empty())
        return;
    const byte_view_t file = bytes.subspan(1);
    switch (bytes[0] % 3) {
    case 0:
        if (TitleParseNameData(file))
            for (const std::string& entry : TitleNameList)
                SplitTitleNames(entry);
        break;
    case 1: TitleParseBalloonData(file); break;
    default:
        TitleNameList = {"*", "opening+well", "a+*+c", "one"};
        TitleFlagBytes.assign(TitleNameList.size(), 0);
        TitleRememberedNames.clear();
        TitleScrambleCode = 0x57454E44;
        TitleReadFlagFile(bytes_t(file.begin(), file.end()));
        TitleCheckFullCompFlag();
        break;
    }
}

std::vector<bytes_t> seeds()
{
    bytes_t names(1 + 128, 0);
    names[0] = 0;
    const std::string_view entry = "opening+well";
    std::copy(entry.begin(), entry.end(), names.begin() + 1);
    bytes_t balloons(1 + 64, 0);
    balloons[0] = 1;
    balloons[1] = 'A';
    byte_writer_t flags;
    flags.u8(2);
    flags.u32(2);
    flags.u32(0x1234);
    bytes_t body{'w', 'e', 'l', 'l', 0, 'c', 0, 'o', 'n', 'e', 0, 0};
    TitleScramble(body, 2, 0x1234, 0x57454E44);
    flags.bytes(body);
    return {names, balloons, flags.take()};
}

} // namespace

fuzz::target_t fuzz::title_flags()
{
    return {.run = read_title_file, .seeds = seeds};
}
