#include "battle/interface/decoration/speech.h"

#include "battle/interface/command/callbacks.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "core/core.h"
#include "platform/clock.h"

#include <algorithm>

namespace pellmar::Interface {
namespace {

/// A unit says at most one waiting line in this time.
constexpr double line_gap = 0.25;

std::map<UNIT_ID, double>& speak_until_table()
{
    static std::map<UNIT_ID, double> table;
    return table;
}

std::weak_ptr<speak_t>& current_queue()
{
    static std::weak_ptr<speak_t> queue;
    return queue;
}

double now()
{
    return platform::host_clock().seconds();
}

bool is_free(UNIT_ID unit)
{
    const speak_t* queue = speak_t::current();
    const bool waiting = queue && queue->queues.contains(unit);
    return !waiting && speak_until(unit) <= now();
}

/// After a line has been heard: the unit's time moves on, two lines have a cue, and an answer
/// follows.
void said(const sound::voice_t& line, const responses_t& responses, core::core_t& core)
{
    const auto unit = static_cast<UNIT_ID>(line.number);
    double& until = speak_until_table()[unit];
    until = std::max(until, now() + line_gap);
    if (line.group == 33 || line.group == 34)
        (void)sound::play_se(u"sc025", 1.0f, 0.0f);
    if (const auto answer = responses.find(line.group); answer != responses.end()) {
        speak_until_table()[answer->second.first] = until;
        speak(core, answer->second.first, answer->second.second, {});
    }
}

void say_one_of(const std::vector<sound::voice_t>& candidates, const responses_t& responses,
                core::core_t& core)
{
    const sound::played_voice_t played = sound::play_voice_list(candidates, 1.0f, 0.0f);
    if (played.buffer)
        said(played.voice, responses, core);
}

} // namespace

bool is_immediate_voice(std::int32_t voice_no)
{
    return voice_no == 1 || (voice_no >= 3 && voice_no <= 14);
}

double speak_until(UNIT_ID unit)
{
    return speak_until_table()[unit];
}

speak_t* speak_t::current()
{
    const auto live = current_queue().lock();
    return live && live->is_attached() ? live.get() : nullptr;
}

speak_t& speak_t::obtain(core::core_t& core)
{
    if (speak_t* live = current())
        return *live;
    auto made = core.add(std::make_shared<speak_t>(core));
    current_queue() = made;
    return *made;
}

void speak_t::advance(const advancer::state_t& /*state*/)
{
    if (!is_attached())
        return;
    for (auto entry = queues.begin(); entry != queues.end();) {
        auto& waiting = entry->second;
        while (!waiting.empty() && speak_until(entry->first) <= now()) {
            const pending_speech line = std::move(waiting.front());
            waiting.pop_front();
            say_one_of(line.candidates, line.responses, core);
        }
        entry = waiting.empty() ? queues.erase(entry) : std::next(entry);
    }
    if (queues.empty())
        suicide();
}

void speak(core::core_t& core, UNIT_ID unit, std::int32_t voice_no, const responses_t& responses)
{
    if (unit == 0 || voice_no == 0)
        return;
    const sound::voice_t line{static_cast<int>(unit), 0, voice_no};
    const auto say = [&] {
        if (sound::play_voice(line, 1.0f, 0.0f))
            said(line, responses, core);
    };
    if (is_immediate_voice(voice_no)) {
        say();
        return;
    }
    speak_t& queue = speak_t::obtain(core);
    if (is_free(unit))
        say();
    else
        queue.queues[unit].push_back({{line}, responses});
}

void speak_voice(core::core_t& core, const std::vector<sound::voice_t>& candidates,
                 const responses_t& responses)
{
    std::vector<sound::voice_t> immediate;
    std::map<UNIT_ID, std::vector<sound::voice_t>> throttled;
    for (const sound::voice_t& line : candidates) {
        if (is_immediate_voice(line.group))
            immediate.push_back(line);
        else
            throttled[static_cast<UNIT_ID>(line.number)].push_back(line);
    }
    if (!immediate.empty())
        say_one_of(immediate, responses, core);
    if (throttled.empty())
        return;
    speak_t& queue = speak_t::obtain(core);
    for (auto& [unit, lines] : throttled) {
        if (is_free(unit))
            say_one_of(lines, responses, core);
        else
            queue.queues[unit].push_back({std::move(lines), responses});
    }
}

// The facade's commands

node_ptr interface_t::speak(std::int32_t speaker, std::int32_t voice_no,
                            responses_t responses) const
{
    core::core_t& core = implement_->core();
    return callback([&core, speaker, voice_no, responses = std::move(responses)] {
        Interface::speak(core, speaker, voice_no, responses);
    });
}

node_ptr interface_t::speak_voice(std::vector<sound::voice_t> candidates,
                                  responses_t responses) const
{
    core::core_t& core = implement_->core();
    return callback([&core, candidates = std::move(candidates), responses = std::move(responses)] {
        Interface::speak_voice(core, candidates, responses);
    });
}

} // namespace pellmar::Interface
