#include "device/sound/voices.h"

#include "corex/formats/fld.h"
#include "corex/random.h"
#include "device/sound/voice_volumes.h"

#include <algorithm>

namespace pellmar::sound {
namespace {

const fld_t<voiceinf_t>& voice_table()
{
    static fld_t<voiceinf_t> table(u"btVoice");
    return table;
}

/// A stream of its own, so that what is said never changes what happens.
xorshift32_t& voice_random()
{
    static xorshift32_t engine(random_seed32());
    return engine;
}

struct cue_t {
    kind_t kind;
    std::u16string_view name;
};

/// A cue field, which lacks its terminator when it is full.
std::u16string_view text_of(std::span<const char16_t> field)
{
    return {field.begin(), std::ranges::find(field, u'\0')};
}

cue_t parse_cue(std::u16string_view text)
{
    return text.starts_with(u'*') ? cue_t{kind_t::effect, text.substr(1)}
                                  : cue_t{kind_t::voice, text};
}

bool voices_heard(float volume)
{
    return volume > 0.0f && ducked_voice_level() > 0;
}

/// Read from the table as it stands, not kept from the first list that was played: once the
/// table is loaded again, kept priorities would order the voices by rows that are gone.
int group_priority(int group)
{
    int priority = 0;
    if (group < 0)
        return priority;
    for (const voiceinf_t& row :
         voice_table().from(static_cast<std::int32_t>(voice_t{.group = group}.key()))) {
        if (row.group != group)
            break;
        if (row.number == 0)
            priority = row.priority;
    }
    return priority;
}

} // namespace

const voiceinf_t* find_voiceinf(std::uint32_t key)
{
    return voice_table().find(static_cast<std::int32_t>(key));
}

bool voice_audible(const voiceinf_t& row, float volume)
{
    const std::u16string_view text = text_of(row.cue);
    if (!voices_heard(volume) || text.empty())
        return false;
    const cue_t cue = parse_cue(text);
    return cue.kind != kind_t::voice ||
           volume * static_cast<float>(voice_volume(cue.name, row.remembered())) / 100.0f > 0.0f;
}

buffer_ptr play_voiceinf(const voiceinf_t& row, float volume, float pan)
{
    if (!voice_audible(row, volume))
        return nullptr;
    const auto play = [&](std::u16string_view text) {
        const cue_t cue = parse_cue(text);
        return play_cue(cue.kind, cue.name, row.remembered(), volume * row.volume / 100.0f, pan);
    };

    // The last alternate in use sets the odds for all: of three cues, each is passed over only one
    // time in three, so the second alternate is heard the most.
    std::uint32_t choices = 0;
    for (auto count = static_cast<std::uint32_t>(std::size(row.alternates)); count > 0; --count) {
        const std::u16string_view alternate = text_of(row.alternates[count - 1]);
        if (alternate.empty())
            continue;
        choices = std::max(choices, count + 1);
        if (voice_random().uniform_int_draw(choices) == 0)
            continue;
        if (buffer_ptr played = play(alternate))
            return played;
    }
    return play(text_of(row.cue));
}

buffer_ptr play_voice(const voice_t& voice, float volume, float pan)
{
    if (voice.number == 0 || voice.group == 0 || !voices_heard(volume))
        return nullptr;
    const voiceinf_t* const row = find_voiceinf(voice.key());
    return row ? play_voiceinf(*row, volume, pan) : nullptr;
}

played_voice_t play_voice_list(std::span<const voice_t> candidates, float volume, float pan)
{
    if (candidates.size() == 1)
        return {play_voice(candidates.front(), volume, pan), candidates.front()};
    if (!voices_heard(volume))
        return {};

    std::vector<const voiceinf_t*> rows;
    for (const voice_t& candidate : candidates)
        if (const voiceinf_t* row = find_voiceinf(candidate.key()))
            rows.push_back(row);
    if (rows.size() == 1)
        return {play_voiceinf(*rows.front(), volume, pan), rows.front()->voice()};

    Xorshift::shuffle(voice_random(), rows);
    std::ranges::stable_sort(rows, {},
                             [](const voiceinf_t* row) { return group_priority(row->group); });
    for (const voiceinf_t* row : rows)
        if (buffer_ptr played = play_voiceinf(*row, volume, pan))
            return {std::move(played), row->voice()};
    return {};
}

} // namespace pellmar::sound
