#include "battle/logic/actions/memory_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_report.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "corex/random.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/status.h"
#include "data/text/bt_text.h"

#include <cmath>
#include <set>

namespace pellmar::battle::logic {
namespace {

/// The parameters of a `forget_item` row.
constexpr int low_param = 0;
constexpr int high_param = 1;
constexpr int shuffle_all_param = 2;
constexpr int rate_real = 0;

namespace text {
enum : std::int32_t { forgot_floor = 117, forgot_map = 118, forgot_items = 108 };
}

/// The voice of the player whose scripted use made the party forget.
constexpr std::int32_t forgetting_voice = 13;
/// The voice of the player whose scripted use did nothing, on a floor that cannot be forgotten.
constexpr std::int32_t unforgettable_voice = 14;

/// The marker bits that knowledge of the floor gives: the rest are kept.
constexpr std::uint32_t floor_knowledge = 0x3F;
/// The marker presentation bits that `reveal` sets.
constexpr std::uint8_t reveal_bits = 0x0F;

bool is_forgettable(const data::item_t& item)
{
    return item.info && !item.info->known && !item.is_worn() && item.id != 0 &&
           (item.flags & data::item_flag::appraised) != 0;
}

void forget(data::item_t& item)
{
    item.flags = (item.flags & ~(data::item_flag::appraised | data::item_flag::unappraised)) |
                 data::item_flag::unappraised;
}

void push_text(act::action_t& presentation, std::int32_t id)
{
    if (const bt_text_t line = bt_text_expand(id); !line.empty())
        act::push_show_log<4>(presentation, line.text());
}

/// A real target with hit points left, that the use has reached.
bool reached(const act::subject_t& subject, const unit_t& unit)
{
    return subject.hits >= 2 && unit.hp() >= 1.0 && !unit.row().scenery;
}

} // namespace

bool forget_map_t::fired_this_use(const ltrap_t& trap) const
{
    if (context.trigger_id != 0)
        return trap.serial() == context.trigger_id;
    return context.scripted && &trap.row() == context.scripted &&
           user.unit->area().contains(trap.position());
}

bool forget_map_t::before_compute(target_states_t&)
{
    if (context.scripted && !context.scripted_hits)
        return false;
    const bool scripted_player = context.scripted && user.unit->is_player();
    if (system.difficulty.reveals_floor) {
        if (scripted_player)
            presentation.user.voice_codes.push_back(unforgettable_voice);
        return false;
    }
    data::dungeon_state_for_change().reveal_mask &= static_cast<std::uint8_t>(~reveal_bits);

    marker_state_t& markers = system.general.markers;
    const bool had_map = (markers.combined & info::reveal::map) != 0;
    markers.by_skills &= ~floor_knowledge;
    markers.timed.clear();
    markers.refresh_mask();
    const bool has_map = (markers.combined & info::reveal::map) != 0;

    if (system.general.last_sight != 0) {
        system.general.last_sight = 0;
        data::status().derived.sight = 0;
    }
    if (system.floor) {
        system.floor->forget_map();
        if (has_map)
            system.floor->reveal_all_floor_cells();
    }

    std::set<serial_t> ids;
    for (const lower_ptr& lower : system.lowers.objects())
        ids.insert(lower->serial());
    for (const unit_ptr& unit : system.units)
        if (unit->row().scenery)
            ids.insert(unit->serial());
    std::vector<serial_t> hidden;
    for (const lower_ptr& lower : system.lowers.objects()) {
        auto* trap = lower->as<ltrap_t>();
        if (!trap || !trap->row().laid_hidden || fired_this_use(*trap))
            continue;
        trap->hidden = true;
        hidden.push_back(trap->serial());
    }

    const auto mask = static_cast<std::int32_t>(markers.combined);
    if (ids.empty()) {
        auto detect = std::make_unique<act::update_detect_so>();
        detect->mode = mask;
        presentation.suborders.push_back(std::move(detect));
    } else {
        auto reset = std::make_unique<act::reset_marker_t>();
        reset->set_mode = true;
        reset->mode = mask;
        reset->units = std::move(ids);
        presentation.suborders.push_back(std::move(reset));
    }
    for (const serial_t id : hidden) {
        auto ignite = std::make_unique<act::ignite_actor_t>();
        ignite->unit = id;
        presentation.suborders.push_back(std::move(ignite));
    }
    push_text(presentation, text::forgot_floor);
    if (had_map && !has_map)
        push_text(presentation, text::forgot_map);
    queue_view_refresh(*user.unit);
    if (scripted_player)
        presentation.user.voice_codes.push_back(forgetting_voice);
    return true;
}

std::int32_t count_forgettable_items(const data::item_list_t& items)
{
    return static_cast<std::int32_t>(std::ranges::count_if(items, is_forgettable));
}

bool forget_item_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (!reached(subject, unit) || !unit.is_player())
        return false;
    data::item_list_t& items = data::party_items_for_change();
    items.selected = 0;
    xorshift32_t& stored = data::dungeon_stream(data::stream::drop);
    xorshift32_t copy = stored;
    const bool shuffle_all = row.params[shuffle_all_param] != 0;
    if (shuffle_all)
        Xorshift::shuffle(copy, items.items);

    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (is_forgettable(items[i]))
            candidates.push_back(i);
    const auto count = static_cast<std::int32_t>(candidates.size());

    const std::int32_t low = row.params[low_param];
    const std::int32_t high = row.params[high_param];
    std::int32_t n = low < high ? stored.uniform_int(low, high) : low;
    if (n < 0)
        n = (count + 1) / 2;
    n = std::clamp(n, 0, count);
    const float rate = row.reals[rate_real];
    if (rate < 1.0f) {
        std::int32_t kept = 0;
        for (std::int32_t i = 0; i < n; ++i)
            kept += stored.bernoulli(rate) ? 1 : 0;
        n = kept == 0 && context.scripted ? 1 : kept;
    } else if (low >= high) {
        stored.discard(static_cast<std::uint64_t>(n));
    }

    const std::int32_t before = count_forgettable_items(items);
    if (n < count)
        Xorshift::shuffle(copy, candidates);
    for (std::int32_t i = 0; i < std::min(n, count); ++i)
        forget(items[candidates[static_cast<std::size_t>(i)]]);
    const std::int32_t after = count_forgettable_items(items);

    const bool told = after < before || context.scripted;
    if (told && !shuffle_all && unit.row().voiced && (presentation.option_bits & 1) != 0)
        subject.voice_codes.push_back(forgetting_voice);
    unit.drop_caches();
    if (told) {
        push_text(presentation, text::forgot_items);
        if (context.scripted)
            subject.voice_codes.push_back(forgetting_voice);
    }
    return true;
}

worth forget_item_usage_test(const unit_t&, const unit_t& target, const info::skillinf_t&)
{
    if (target.is_no_real_target() || !target.is_player())
        return worth::useless;
    return count_forgettable_items(data::party_items()) > 0 ? worth::useful : worth::useless;
}

bool rev_log_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (!reached(subject, unit))
        return false;
    if (auto* npc = unit.as<npc_unit_t>(); npc && system.floor)
        npc->get_ai().reverse_log(*system.floor, unit.position());
    return true;
}

} // namespace pellmar::battle::logic
