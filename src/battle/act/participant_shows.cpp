// What a participant shows of an action: its number, its gauges, crashes into it, "no effect",
// and its voices.

#include "battle/act/action.h"
#include "battle/act/participants.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "battle/unit/flags.h"
#include "core/nodes/driver.h"
#include "corex/random.h"
#include "device/sound/voices.h"
#include "data/info/unit_row.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::act {

namespace {

/// How long a shown number stands before what follows it.
constexpr double number_time = 0.4;
/// The earliest that a unit shows its crash into itself.
constexpr double self_crash_floor = 1.0 / 60.0;
constexpr double self_crash_delay = 0.05;

namespace voice_code {
enum : std::int32_t {
    impact_first = 12,
    impact_second = 13,
    miss = 14,
    late_first = 33,
    late_second = 34,
    supported_miss = 40,
};
}

/// When a code of the first is there, the second says it better.
constexpr std::pair<std::int32_t, std::int32_t> superseded[] = {{33, 34}, {15, 16}, {15, 17},
                                                                {16, 17}};

std::int32_t truncated(double value)
{
    return real_to_int(value);
}

/// How much earlier than the change of state a staggered skill shows its reactions.
double stagger(const info::skillinf_t& skill, const timing_t& timing)
{
    const double span = timing.t6 - timing.t0;
    if (skill.staggers_fully)
        return span;
    if (skill.staggers_half)
        return span * 0.5;
    if (skill.staggers_quarter)
        return span * 0.25;
    return 0.0;
}

/// Over the unit, higher the more it faces away.
float no_effect_height(stratum::dir_t dir)
{
    constexpr float heights[] = {5.0f, 4.0f, 3.0f, 2.0f, 1.0f, 2.0f, 3.0f, 4.0f};
    return stratum::is_dir(dir) ? heights[dir] : 3.0f;
}

bool has_party_flags(std::uint32_t flags)
{
    return (flags & 0xFF) != 0;
}

/// Where a crash shows: where the unit ended, or, when it did not move, one cell short of it.
stratum::grid_rect_t crash_position(const crash_record_t& record)
{
    if (record.to != record.from)
        return record.to;
    const horizontal_t step = stratum::dir_offset(record.dir);
    return record.to.moved({-step.x, -step.z});
}

double crash_time_of(const std::weak_ptr<pileup_t>& pileup)
{
    const auto hit = pileup.lock();
    return hit ? hit->crash_time : 0.0;
}

void play_voice(const voice_context_t& context, const pre_unit_t& participant,
                std::int32_t code, double time)
{
    std::vector<sound::voice_t> voices{{participant.data_id, 0, code}};
    context.stage.side.at(time)->push(
        context.face.speak_voice(std::move(voices), participant.voice_options));
}

/// Plays the code at `time`, if the participant has it, and takes it from the list.
void take_voice(const voice_context_t& context, pre_unit_t& participant, std::int32_t code,
                double time)
{
    auto& codes = participant.voice_codes;
    const auto found = std::ranges::find(codes, code);
    if (found == codes.end())
        return;
    codes.erase(found);
    play_voice(context, participant, code, time);
}

void sort_unique(std::vector<std::int32_t>& codes)
{
    std::ranges::sort(codes);
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}

} // namespace

std::int32_t hp_ex::shown_value(const hp_ex& record)
{
    const std::int32_t b = truncated(record.before);
    const std::int32_t a = truncated(record.after);
    const std::int32_t r = truncated(record.reference);
    const std::int32_t d = truncated(record.total);
    const bool loss = record.total < 0;
    const bool gain = record.total > 0;
    if ((record.saturate || a <= 0) && loss)
        return std::min(wrapping_sub(0, b), d);
    if ((record.saturate || a >= r) && gain)
        return std::max(d, wrapping_sub(r, b));
    return wrapping_sub(a, b);
}

anchor_t present_hp_change(Interface::interface_t& face, anchor_t anchor, serial_t unit,
                           std::uint32_t flags, const stratum::grid_rect_t& position,
                           const stratum::grid_rect_t& position2, const hp_ex* record,
                           bool popup_style, double extra)
{
    if (record) {
        if (flags & unit_flag::player)
            anchor->push(face.set_pc_hp(record->after, record->reference, false));
        else if (flags & unit_flag::companion)
            anchor->push(face.set_valet_hp(unit, record->after, record->reference));
        anchor->push(face.footer_hp(unit, record->after, record->reference, record->kind != 0));

        double shown = hp_ex::shown_value(*record);
        if (extra > 0)
            shown -= extra;
        if (std::abs(shown) >= 0.5)
            anchor = anchor->push(
                face.pop_number_at(position, position2, unit, 0.0f, shown, popup_style));
    }
    if (extra > 0)
        anchor->push(face.wait_time(number_time))
            ->push(face.pop_number_at(position, position2, unit, 0.0f, extra, false));
    return anchor;
}

bool unit_t::present_state(Interface::interface_t& face, stage_t& stage, const timing_t& timing,
                           action_t& action)
{
    const double delay = stagger(action.skill, timing);
    anchor_t anchor = stage.side.at(timing.t6 - delay);
    return react(face, anchor, action, delay);
}

bool unit_t::react(Interface::interface_t& face, anchor_t& anchor, action_t& action,
                   double /*delay*/)
{
    if (!hp && !(extra > 0))
        return false;
    const pre_unit_t& shown = action.react_at_user ? action.user : *this;
    const auto& area = action.skill.reacts_at_true_area ? shown.area : shown.shown_area;
    auto wait = face.wait_time(number_time);
    present_hp_change(face, anchor, id, flags, area, area, hp.get(),
                      data::effect_entry_is_active(action.skill), extra)
        ->push(wait);
    anchor = std::move(wait);
    return true;
}

void subject_t::present_crash(Interface::interface_t& face, const anchor_t& anchor,
                              const crash_record_t& record, double t,
                              const stratum::grid_rect_t& position) const
{
    if (record.id == id)
        t = std::max(self_crash_floor, t + self_crash_delay);
    const anchor_t at = t > 0 ? anchor->push(face.wait_time(t)) : anchor;
    present_hp_change(face, at, record.id, record.flags, record.to, position, &record.hp, true,
                      0.0);
}

bool subject_t::react(Interface::interface_t& face, anchor_t& anchor, action_t& action,
                      double delay)
{
    if (crash)
        present_crash(face, anchor, *crash, crash_time_of(crash->pileup) + delay,
                      crash_position(*crash));
    for (const pileup_t* pile = next.get(); pile; pile = pile->next.get()) {
        if (const auto& own = pile->pre_subject_t::crash)
            present_crash(face, anchor, *own, crash_time_of(own->pileup) + delay,
                          crash_position(*own));
        if (const auto& into = pile->crash_timing_t::crash)
            present_crash(face, anchor, *into, crash_time_of(into->pileup) + delay, into->from);
    }
    return unit_t::react(face, anchor, action, delay);
}

bool subject_t::present_state(Interface::interface_t& face, stage_t& stage,
                              const timing_t& timing, action_t& action)
{
    const double delay = stagger(action.skill, timing);
    anchor_t anchor = stage.side.at(timing.t6 - delay);
    bool nothing = !react(face, anchor, action, delay) && hits <= 1;

    if (stats) {
        const bool player = (flags & unit_flag::player) != 0;
        if (stats->mp.changed()) {
            if (player)
                anchor->push(face.set_mp(stats->mp.last, stats->mp.reference));
            nothing = false;
        }
        if (stats->tp.changed()) {
            if (player)
                anchor->push(face.set_tp(id, stats->tp.last, stats->tp.reference, false));
            nothing = false;
        }
        if (stats->dp.changed()) {
            if (player)
                anchor->push(face.set_dp(stats->dp.last, false));
            return true;
        }
    }
    if (!nothing)
        return true;

    if (!quiet)
        anchor = anchor->push(face.pop_mark(shown_area, id, no_effect_height(pre_subject_t::dir)));
    const bool one_side_only = has_party_flags(action.user.flags) != has_party_flags(flags);
    const bool miss_voice = quiet ? action.forced_voice : one_side_only || action.forced_voice;
    if (miss_voice && !silent) {
        const std::int32_t speaker = alt_data_id != 0 ? alt_data_id : data_id;
        const std::int32_t code = alt_voice ? voice_code::supported_miss : voice_code::miss;
        stage.side.at(timing.t1)->push(face.speak_voice({{speaker, 0, code}}, {}));
    }
    return false;
}

void pick_voices(const voice_context_t& context, pre_unit_t& participant, double start)
{
    if (participant.silent || !participant.row || !participant.row->voiced)
        return;
    auto& codes = participant.voice_codes;
    if (auto candidates = participant.voice_candidates; !candidates.empty()) {
        sort_unique(candidates);
        if (candidates.front() == 0)
            candidates.erase(candidates.begin());
        if (!candidates.empty()) {
            const std::uint32_t draw = xorshift128_next();
            codes.push_back(candidates[draw % candidates.size()]);
        }
    }
    sort_unique(codes);
    if (codes.empty())
        return;
    for (const auto& [first, second] : superseded)
        if (std::ranges::find(codes, first) != codes.end() &&
            std::ranges::find(codes, second) != codes.end())
            std::erase(codes, first);

    const timing_t& timing = context.timing;
    if (context.action.option_bits & 0x01) {
        take_voice(context, participant, voice_code::impact_first, start + timing.t1);
        take_voice(context, participant, voice_code::impact_second, start + timing.t1);
    }
    if (context.action.option_bits & 0x02) {
        take_voice(context, participant, voice_code::late_first, timing.t8);
        take_voice(context, participant, voice_code::late_second, timing.t8);
    }
    for (const std::int32_t code : codes)
        play_voice(context, participant, code, timing.t3);
}

} // namespace pellmar::battle::act
