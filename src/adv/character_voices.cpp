#include "adv/character_voices.h"

#include "adv/adv_sound.h"
#include "corex/files/file_names.h"
#include "corex/formats/tagged_value.h"
#include "corex/registry.h"
#include "corex/text.h"
#include "device/sound/voice_volumes.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr std::u16string_view kSection = u"voice";
constexpr std::u16string_view kSamplePrefix = u"S_";

struct Cast {
    std::vector<CharacterVoiceRow> rows;
    std::vector<std::uint32_t> words;
    /// The latest line of each row, once read or heard; only these are written back.
    std::map<int, std::u16string> samples;
};

/// The rows of the data file, with every word at full volume.
Cast read_cast()
{
    Cast cast;
    // A game without voices needs no cast.
    const tagged_value_t document = tagged_value_t::load(CreateFileName(file_row::data, u"cast"));
    for (const tagged_value_t& entry : document["rows"].elements()) {
        CharacterVoiceRow row;
        row.prefix = entry["prefix"].as_wide().value_or(u"");
        if (row.prefix.empty())
            break; // A row without a prefix ends the cast.
        row.key = entry["key"].as_wide().value_or(u"");
        row.sample = entry["sample"].as_wide().value_or(u"");
        row.hidden = entry["hidden"].value_or(false);
        row.male = entry["gender"].as_wide().value_or(u"") == u"male";
        cast.rows.push_back(std::move(row));
    }
    cast.words.assign(cast.rows.size(), character_voice::full);
    return cast;
}

Cast& cast()
{
    static Cast the_cast = read_cast();
    return the_cast;
}

bool gender_on(const CharacterVoiceRow& row)
{
    return RegReadInt(kSection, row.male ? u"male" : u"female").value_or(1) != 0;
}

bool begins_with(std::u16string_view text, std::u16string_view prefix)
{
    return text.size() >= prefix.size() &&
           equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

bool listed(int row)
{
    return row >= 0 && row < CharacterVoiceRowCount();
}

/// The sound layer's view of the cast: a voice's volume as the engine rates it.
class CastVolumes final : public pellmar::sound::voice_volumes_t {
public:
    int percent(std::u16string_view cue, bool remember) override
    {
        return GetVoiceVolumeByName(cue, remember);
    }
};

} // namespace

const std::vector<CharacterVoiceRow>& CharacterVoiceTable()
{
    return cast().rows;
}

int CharacterVoiceRowCount()
{
    return static_cast<int>(cast().rows.size());
}

int CharacterVoiceRowOf(std::u16string_view voice)
{
    const auto& rows = cast().rows;
    const auto found = std::ranges::find_if(
        rows, [&](const CharacterVoiceRow& row) { return begins_with(voice, row.prefix); });
    return static_cast<int>(found - rows.begin());
}

void ReadCharacterVoiceWords()
{
    Cast& all = cast();
    Cast fresh = read_cast();
    all.rows = std::move(fresh.rows);
    all.words = std::move(fresh.words);
    std::erase_if(all.samples, [](const auto& entry) { return !listed(entry.first); });
    for (std::size_t row = 0; row < all.rows.size(); ++row) {
        std::uint32_t word = static_cast<std::uint32_t>(
            RegReadInt(kSection, all.rows[row].key).value_or(character_voice::full));
        word &= ~character_voice::gender_off;
        if (!gender_on(all.rows[row]))
            word |= character_voice::gender_off;
        all.words[row] = word;
    }
}

std::uint32_t CharacterVoiceWord(int row)
{
    return listed(row) ? cast().words[row] : character_voice::full;
}

void SetCharacterVoice(int row, int volumePercent, bool on)
{
    if (!listed(row))
        return;
    std::uint32_t word = static_cast<std::uint32_t>(std::clamp(volumePercent, 0, 100));
    if (!on)
        word |= character_voice::muted;
    if (!gender_on(cast().rows[row]))
        word |= character_voice::gender_off;
    cast().words[row] = word;
}

int CharacterVoicePercent(std::u16string_view voice, bool remember)
{
    const int row = CharacterVoiceRowOf(voice);
    if (remember && listed(row))
        cast().samples[row] = std::u16string(voice);
    const std::uint32_t word = CharacterVoiceWord(row);
    if (word & (character_voice::muted | character_voice::gender_off))
        return 0;
    return static_cast<std::int16_t>(word & character_voice::volume_mask);
}

std::u16string CharacterSampleCue(int row)
{
    if (!listed(row))
        return {};
    auto& samples = cast().samples;
    if (!samples.contains(row)) {
        const std::u16string name = std::u16string(kSamplePrefix) + cast().rows[row].key;
        samples[row] = RegReadText(kSection, name).value_or(u"");
    }
    return samples[row];
}

void SaveVoiceSettings()
{
    Cast& all = cast();
    for (const auto& [row, cue] : all.samples)
        if (listed(row) && !cue.empty())
            RegWriteValue(kSection, std::u16string(kSamplePrefix) + all.rows[row].key,
                          std::u16string_view(cue));
    all.samples.clear();
}

bool IsOncePlayVoice(std::u16string_view voice)
{
    const int row = CharacterVoiceRowOf(voice);
    if (!listed(row))
        return true;
    return RegValueExists(kSection, cast().rows[row].key) || !cast().rows[row].hidden;
}

void ConnectCharacterVoices()
{
    static CastVolumes volumes;
    pellmar::sound::set_voice_volumes(&volumes);
}
