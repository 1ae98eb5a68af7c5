#include "system/title_data.h"

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/log.h"
#include "corex/random.h"

#include <algorithm>
#include <optional>

std::vector<std::string> TitleNameList;
std::vector<std::u16string> TitleBalloonList;
std::vector<std::uint8_t> TitleFlagBytes;
std::string TitleRememberedNames;
std::uint32_t TitleScrambleCode = 0;
std::int32_t TitleMode = -1;
std::vector<std::int32_t> TitlePageMax;
std::vector<std::int32_t> TitlePageCurrent;

namespace {

constexpr std::size_t record_size = 64;
constexpr std::size_t balloon_characters = 31;
constexpr std::size_t used_entry_bytes = 63;
constexpr std::size_t names_per_entry = 8;
constexpr std::size_t flag_header_size = 8;
constexpr std::size_t smallest_flag_file = 10;
constexpr std::uint32_t written_mode = 2;
constexpr std::size_t words_per_restart = 256;

std::u16string flag_file_path;

bool same_name(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool untracked(std::string_view name)
{
    return name.empty() || name.starts_with('*');
}

/// The records of a file of 64-byte records; nothing when it holds none.
std::optional<bytes_t> read_records(std::u16string_view path)
{
    std::optional<bytes_t> file = load_data_file(path);
    if (!file || file->size() < record_size)
        return std::nullopt;
    return file;
}

struct flag_place_t {
    std::size_t entry;
    int bit;
};

/// Where the first entry names `name`. `what` names the caller in the report of an entry of too
/// many names.
std::optional<flag_place_t> find_flag(std::string_view name, std::u16string_view what)
{
    if (TitleNameList.empty() || untracked(name))
        return std::nullopt;
    for (std::size_t i = 0; i < TitleNameList.size() && i < TitleFlagBytes.size(); ++i) {
        const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[i]);
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (k >= names_per_entry) {
                debug_printf(u"Title: %s error: item(\"%s\") fname(\"%s\")", what,
                             TitleNameList[i], name);
                break;
            }
            if (same_name(names[k], name))
                return flag_place_t{i, static_cast<int>(k)};
        }
    }
    return std::nullopt;
}

void remember(std::string_view name)
{
    TitleRememberedNames.append(name);
    TitleRememberedNames.push_back('\0');
}

} // namespace

std::vector<std::string_view> SplitTitleNames(std::string_view entry)
{
    entry = entry.substr(0, std::min(entry.size(), used_entry_bytes));
    entry = entry.substr(0, std::min(entry.find('\0'), entry.size()));
    std::vector<std::string_view> names;
    if (entry.empty())
        return names;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = entry.find('+', start);
        names.push_back(entry.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

bool TitleLoadNameData(std::u16string_view path)
{
    const std::optional<bytes_t> file = read_records(path);
    return file && TitleParseNameData(*file);
}

bool TitleParseNameData(byte_view_t file)
{
    if (file.size() < record_size)
        return false;
    byte_reader_t reader(file);
    TitleNameList.resize(file.size() / record_size);
    for (std::string& name : TitleNameList)
        name = std::string(reader.fixed_text(record_size).substr(0, record_size - 1));
    return true;
}

bool TitleLoadBalloonData(std::u16string_view path)
{
    if (!GetFileInfo(path))
        return false;
    const std::optional<bytes_t> file = read_records(path);
    return file && TitleParseBalloonData(*file);
}

bool TitleParseBalloonData(byte_view_t file)
{
    if (file.size() < record_size)
        return false;
    byte_reader_t reader(file);
    TitleBalloonList.resize(file.size() / record_size);
    for (std::u16string& text : TitleBalloonList) {
        text = reader.fixed_wide_text(record_size / 2);
        text.resize(std::min(text.size(), balloon_characters));
    }
    return true;
}

void TitleScramble(std::span<std::uint8_t> body, std::uint32_t mode, std::uint32_t key,
                   std::uint32_t code)
{
    if (mode == 0)
        return;
    std::uint32_t running = key;
    for (std::size_t i = 0; (i + 1) * 4 <= body.size(); ++i) {
        if (i % words_per_restart == 0) {
            const std::uint32_t restart = mode == 1 ? (running == 0 ? 1u : 0u) : ~running;
            running = code + restart;
        } else {
            running = code + running;
        }
        std::uint32_t word;
        std::memcpy(&word, body.data() + i * 4, 4);
        word ^= running;
        std::memcpy(body.data() + i * 4, &word, 4);
    }
}

bool TitleLoadFlagData(int number)
{
    flag_file_path = CreateFileNameByBase(user_file_row::save, number);
    TitleRememberedNames.clear();
    if (TitleNameList.empty() || TitleScrambleCode == 0) {
        TitleFlagBytes.clear();
        debug_printf(u"Title: LoadFlag error.");
        return false;
    }
    TitleFlagBytes.assign(TitleNameList.size(), 0);
    std::optional<bytes_t> file = load_data_file(flag_file_path);
    if (!file || file->size() < smallest_flag_file)
        return true;
    if (!TitleReadFlagFile(std::move(*file))) {
        debug_printf(u"Title: LoadFlag error.");
        // The next scene seen would replace the file by its own flag alone: what it held is kept
        // beside it.
        KeepDamagedFile(flag_file_path, u"Title: LoadFlag: the scene-flag file is damaged");
        return false;
    }
    TitleSaveFlagData();
    return true;
}

bool TitleReadFlagFile(bytes_t file)
{
    if (file.size() < smallest_flag_file)
        return true;
    byte_reader_t reader(file);
    const std::uint32_t mode = reader.u32();
    const std::uint32_t key = reader.u32();
    if (mode > 2)
        return false;
    const std::span<std::uint8_t> body = std::span(file).subspan(flag_header_size);
    TitleScramble(body, mode, key, TitleScrambleCode);
    // The last name may have lost its zero: the file's end ends it.
    std::string_view names = text_of_bytes(body);
    while (!names.empty()) {
        const std::size_t end = std::min(names.find('\0'), names.size());
        TitleSetMeFlag(names.substr(0, end), false);
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    return true;
}

bool TitleSaveFlagData()
{
    if (TitleRememberedNames.empty() || TitleScrambleCode == 0 || flag_file_path.empty())
        return false;
    byte_writer_t writer;
    const std::uint32_t key = xorshift128_next();
    writer.u32(written_mode);
    writer.u32(key);
    writer.bytes(bytes_of_text(TitleRememberedNames));
    bytes_t file = writer.take();
    TitleScramble(std::span(file).subspan(flag_header_size), written_mode, key,
                  TitleScrambleCode);
    return SaveFile(flag_file_path, file);
}

bool TitleSetMeFlag(std::string_view name, bool save)
{
    const std::optional<flag_place_t> place = find_flag(name, u"SetMeFlag");
    if (!place)
        return false;
    std::uint8_t& flags = TitleFlagBytes[place->entry];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << place->bit);
    if (flags & bit)
        return true;
    flags |= bit;
    remember(name);
    if (save)
        TitleSaveFlagData();
    return true;
}

bool TitleFindFlag(std::string_view name)
{
    const std::optional<flag_place_t> place = find_flag(name, u"FindFlag");
    return place && (TitleFlagBytes[place->entry] >> place->bit & 1) != 0;
}

bool TitleSetFullCompFlag(bool save)
{
    if (TitleNameList.empty())
        return false;
    bool result = true;
    for (std::size_t i = 0; i < TitleNameList.size(); ++i) {
        if (i >= TitleFlagBytes.size()) {
            debug_printf(u"Title: SetFullCompFlag error: %d < %d",
                         static_cast<int>(TitleFlagBytes.size()), static_cast<int>(i));
            result = false;
            break;
        }
        const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[i]);
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (k >= names_per_entry) {
                debug_printf(u"Title: SetFullCompFlag error: item(\"%s\") %d", TitleNameList[i],
                             0);
                result = false;
                break;
            }
            const std::uint8_t bit = static_cast<std::uint8_t>(1u << k);
            if (untracked(names[k]) || (TitleFlagBytes[i] & bit))
                continue;
            TitleFlagBytes[i] |= bit;
            remember(names[k]);
        }
    }
    if (save)
        TitleSaveFlagData();
    return result;
}

bool TitleCheckFullCompFlag()
{
    if (TitleNameList.empty())
        return false;
    for (std::size_t i = 0; i < TitleNameList.size(); ++i) {
        if (i >= TitleFlagBytes.size()) {
            debug_printf(u"Title: CheckFullCompFlag error: %d < %d",
                         static_cast<int>(TitleFlagBytes.size()), static_cast<int>(i));
            return false;
        }
        const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[i]);
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (k >= names_per_entry) {
                debug_printf(u"Title: CheckFullCompFlag error: item(\"%s\") %d",
                             TitleNameList[i], 0);
                return false;
            }
            if (!untracked(names[k]) && !(TitleFlagBytes[i] >> k & 1))
                return false;
        }
    }
    return true;
}

std::int32_t TitleCurrentPage()
{
    if (TitleMode < 0 || static_cast<std::size_t>(TitleMode) >= TitlePageCurrent.size())
        return -1;
    return TitlePageCurrent[TitleMode];
}

void StepTitlePage(int step)
{
    if (TitleMode < 0 || static_cast<std::size_t>(TitleMode) >= TitlePageMax.size())
        return;
    const std::int32_t last = TitlePageMax[TitleMode];
    if (last == -1)
        return;
    std::int32_t page = TitleCurrentPage() + step;
    if (page <= 0)
        page = last;
    else if (page > last)
        page = 1;
    if (static_cast<std::size_t>(TitleMode) >= TitlePageCurrent.size())
        TitlePageCurrent.resize(TitleMode + 1, 0);
    TitlePageCurrent[TitleMode] = page;
}

bool TitleLoadPageData(std::u16string_view path)
{
    const std::optional<bytes_t> file = load_data_file(path);
    if (!file || file->size() < 4) {
        TitleNameList.clear();
        debug_printf(u"Title: LoadPage error.");
        return false;
    }
    byte_reader_t reader(*file);
    for (std::int32_t mode = 0; reader.remaining() >= 4; ++mode) {
        TitleMode = mode;
        if (TitlePageMax.size() <= static_cast<std::size_t>(mode))
            TitlePageMax.resize(mode + 1, 0);
        TitlePageMax[mode] = reader.i32();
    }
    TitleMode = -1;
    return true;
}
