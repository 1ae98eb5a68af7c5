#include "battle/logic/actions/detection_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_report.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"
#include "data/state/status.h"
#include "data/text/bt_text.h"

#include <algorithm>
#include <vector>

namespace pellmar::battle::logic {
namespace {

/// The parameters of detection and jamming rows.
constexpr int mask_param = 0;
constexpr int turns_param = 1;
constexpr int sight_param = 2;

/// Turns that mean "for the rest of the floor".
constexpr std::int32_t permanent = 0x7FFFFFFF;

namespace text {
enum : std::int32_t {
    whole_map = 7,
    detected = 292,
    pair = 303,  ///< "<a> and <b>"
    series = 304, ///< "<a>, <b>"
    last = 305,   ///< "<a> and <b>" at the end of a longer list
};
}

/// The names of the marker bits, in the order in which a sentence lists them.
struct named_bit_t {
    std::uint32_t bit;
    std::int32_t text;
};
constexpr named_bit_t named_bits[] = {
    {1u << 1, 306}, {1u << 2, 307}, {1u << 4, 309}, {1u << 3, 308}, {1u << 5, 310}, {1u << 6, 311},
};

std::uint32_t mask_of(const info::skillinf_t& row)
{
    return static_cast<std::uint32_t>(row.params[mask_param]);
}

std::u16string log_text(std::int32_t id)
{
    return bt_text_expand(id).str();
}

/// Where a string conversion begins at `i`, its length; 0 for none.
std::size_t conversion_at(std::u16string_view pattern, std::size_t i)
{
    if (pattern[i] != u'%' || i + 1 >= pattern.size())
        return 0;
    const char16_t next = pattern[i + 1];
    if (next == u's' || next == u'S')
        return 2;
    if (next == u'l' && i + 2 < pattern.size() && pattern[i + 2] == u's')
        return 3;
    return 0;
}

} // namespace

std::u16string substitute_two(std::u16string_view pattern, std::u16string_view first,
                              std::u16string_view second, std::size_t limit)
{
    std::u16string out;
    const std::u16string_view values[] = {first, second};
    std::size_t used = 0;
    for (std::size_t i = 0; i < pattern.size() && out.size() < limit;) {
        const std::size_t length = used < std::size(values) ? conversion_at(pattern, i) : 0;
        if (length == 0) {
            out.push_back(pattern[i++]);
            continue;
        }
        out.append(values[used++]);
        i += length;
    }
    if (out.size() > limit)
        out.resize(limit);
    return out;
}

std::optional<std::u16string> marker_names(std::uint32_t mask)
{
    if ((mask & (1u << 3)) && (mask & (1u << 4)))
        mask &= ~(1u << 4);
    std::vector<std::u16string> names;
    for (const named_bit_t& named : named_bits) {
        if ((mask & named.bit) == 0)
            continue;
        std::u16string name = log_text(named.text);
        if (!name.empty())
            names.push_back(std::move(name));
    }
    if (names.empty())
        return std::nullopt;
    if (names.size() == 1)
        return names.front().substr(0, marker_sentence_limit);
    constexpr std::size_t limit = marker_sentence_limit;
    if (names.size() == 2)
        return substitute_two(log_text(text::pair), names[0], names[1], limit);
    const std::u16string series = log_text(text::series);
    std::u16string sentence = names.front();
    for (std::size_t i = 1; i + 1 < names.size(); ++i)
        sentence = substitute_two(series, sentence, names[i], limit);
    return substitute_two(log_text(text::last), sentence, names.back(), limit);
}

void push_update_marker(act::action_t& presentation, const system_t& system)
{
    auto update = std::make_unique<act::update_marker_t>();
    update->set_mode = true;
    update->mode = static_cast<std::int32_t>(system.general.markers.combined);
    update->keep_radar = (data::dungeon_state().reveal_mask & info::reveal::map) != 0;
    presentation.suborders.push_back(std::move(update));
}

bool detector_t::before_compute(target_states_t&)
{
    marker_state_t& markers = system.general.markers;
    const std::uint32_t mask = mask_of(row);
    if (const std::int32_t turns = row.params[turns_param]; turns < permanent)
        markers.timed.push_back({turns, mask});
    else
        markers.by_skills |= mask;
    markers.refresh_mask();
    push_update_marker(presentation, system);

    const std::int32_t sight = row.params[sight_param];
    if (sight != no_int_value && sight != system.general.last_sight) {
        system.general.last_sight = sight;
        data::status().derived.sight = 0;
        queue_view_refresh(*user.unit);
    }
    if (mask & marker_bit::traps)
        reveal_traps();
    log_detection();
    return true;
}

void detector_t::reveal_traps()
{
    bool first = true;
    for (const lower_ptr& lower : system.lowers.objects()) {
        auto* trap = lower->as<ltrap_t>();
        if (!trap || !trap->hidden)
            continue;
        trap->hidden = false;
        auto ignite = std::make_unique<act::ignite_actor_t>();
        ignite->unit = trap->serial();
        ignite->on = true;
        ignite->sound = first;
        presentation.suborders.push_back(std::move(ignite));
        first = false;
    }
}

void detector_t::log_detection()
{
    const std::uint32_t mask = mask_of(row);
    if (mask & marker_bit::map) {
        if (bt_text_t line = bt_text_expand(text::whole_map); !line.empty())
            act::push_show_log<4>(presentation, line.text());
        return;
    }
    const std::optional<std::u16string> sentence = marker_names(mask);
    if (!sentence || sentence->empty())
        return;
    bt_text_t line = bt_text_expand(text::detected);
    line.string(*sentence);
    act::push_show_log<4>(presentation, line.text());
}

worth detector_t::usable(const unit_t& user, const info::skillinf_t& row)
{
    const std::uint32_t mask = mask_of(row);
    const std::uint32_t set = user.system().general.markers.by_skills;
    return (set & mask) == mask ? worth::useless : worth::useful;
}

bool jamming_t::before_compute(target_states_t&)
{
    marker_state_t& markers = system.general.markers;
    const std::uint32_t mask = mask_of(row);
    markers.by_skills &= ~mask;
    for (timed_marker_t& entry : markers.timed)
        entry.mask &= ~mask;
    std::erase_if(markers.timed, [](const timed_marker_t& entry) { return entry.mask == 0; });
    markers.refresh_mask();
    push_update_marker(presentation, system);
    return true;
}

worth detector_worth(const unit_t& user, const unit_t&, const info::skillinf_t& row)
{
    return detector_t::usable(user, row);
}

} // namespace pellmar::battle::logic
