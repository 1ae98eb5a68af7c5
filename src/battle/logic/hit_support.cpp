// A unit that is hit may call on its partner: one of its working support passives picks a skill,
// by weight when it names a table of them, and the partner uses it once the hit is over. What
// comes at the end of a turn (hunger, a pinch that poison brought) is answered at once, since
// nothing answers a queued support after the turn.

#include "battle/logic/activation_roll.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

/// How the reaction of a partner's support is announced.
constexpr std::int32_t support_text = 265;

/// The two main characters, each the other's partner.
namespace main_character {
enum : gameid::RACE_ID { first = 10, second = 20 };
}

gameid::RACE_ID partner_race(const unit_t& unit)
{
    switch (unit.info_id()) {
    case main_character::first: return main_character::second;
    case main_character::second: return main_character::first;
    default: return 0;
    }
}

/// The skill that a support row stands for: itself, or one drawn from its table.
const info::skillinf_t* support_skill(const info::skillinf_t& row)
{
    if (row.type != info::action_type::support_table)
        return &row;
    constexpr std::size_t table_size = 4;
    std::vector<weighted_id_t> choices;
    for (std::size_t i = 0; i < table_size; ++i) {
        const std::int32_t id = row.params[i];
        if (id != 0 && id != no_int_value)
            choices.push_back({row.reals[i], id});
    }
    if (choices.empty())
        return nullptr;
    data::dungeon_state_for_change();
    return info::find_skillinf(
        weighted_pick(data::dungeon_stream(data::stream::support_draw), choices));
}

} // namespace

std::int32_t weighted_pick(xorshift32_t& engine, std::span<const weighted_id_t> list)
{
    double sum = 0;
    for (const weighted_id_t& entry : list)
        sum += entry.weight;
    double left = engine.canonical() * sum;
    for (const weighted_id_t& entry : list) {
        if (left <= entry.weight)
            return entry.id;
        left -= entry.weight;
    }
    return list.back().id;
}

bool SUPPORT::collect_hit_support(const unit_t& unit, info::passive kind, const handler_t& handler)
{
    const std::vector<hit_support_passive_t> activated = collect_activated_by_rate(unit, kind);
    if (activated.empty())
        return false;
    const gameid::RACE_ID race = partner_race(unit);
    for (const hit_support_passive_t& element : activated) {
        const info::passiveinf_t& record = *element.record;
        const info::skillinf_t* row = info::find_skillinf(record.source());
        if (row)
            row = support_skill(*row);
        if (row && handler(race, record, *row, element))
            return true;
    }
    return false;
}

bool trigger_hit_support(unit_t& unit, info::passive kind, const use_context_t& context)
{
    return SUPPORT::collect_hit_support(unit, kind,
                                        [&](gameid::RACE_ID race, const info::passiveinf_t&,
                                            const info::skillinf_t& row,
                                            const SUPPORT::hit_support_passive_t&) {
                                            queue_support(unit, context, race, row);
                                            return true;
                                        });
}

void use_support_now(order_list_t& orders, unit_t& unit, std::int32_t source_id,
                     const info::skillinf_t& row)
{
    use_context_t context = use_context_t::for_skill(row);
    context.source_id = source_id;
    context.text_override = support_text;
    begin_action_round(unit.system());
    use_skill(orders, unit, context, nullptr, nullptr, 0);
}

bool fire_support_now(order_list_t& orders, unit_t& unit, info::passive kind)
{
    return SUPPORT::collect_hit_support(unit, kind,
                                        [&](gameid::RACE_ID race, const info::passiveinf_t&,
                                            const info::skillinf_t& row,
                                            const SUPPORT::hit_support_passive_t&) {
                                            use_support_now(orders, unit, race, row);
                                            return true;
                                        });
}

void queue_support(unit_t& unit, const use_context_t& context, gameid::RACE_ID race,
                   const info::skillinf_t& row)
{
    const unit_ptr self = unit.shared_self();
    turn_queues_t& queues = unit.system().queues;
    (context.reaction ? queues.nested_reactions : queues.reactions)
        .push_back({self, self, race, &row, support_text});
}

} // namespace pellmar::battle::logic
