#include "battle/logic/actions/combine_usage.h"

#include "battle/logic/actions/action_values.h"
#include "battle/logic/ai_record.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

constexpr int partner_mode_param = 0;
constexpr int partner_id_param = 1;
constexpr int combined_id_param = 2;

/// The ranges of `scaled_chance`.
constexpr int from_low_real = 0;
constexpr int from_high_real = 1;
constexpr int to_low_real = 2;
constexpr int to_high_real = 3;

bool roll(float p)
{
    return chance_on(data::dungeon_stream(data::stream::combine), p);
}

bool combines(const unit_t& user, const unit_t& target, const info::skillinf_t& row,
              std::int32_t gate)
{
    if (!target.is_hostile() || !info::find_unitinf(row.params[combined_id_param]))
        return false;
    if (row.params[partner_mode_param] != 0) {
        const combine_partners_t partners = combine_partners(target, row);
        if (!partners.found)
            return false;
        const auto* npc = target.as<npc_unit_t>();
        if (!npc)
            return true;
        const std::int64_t hits = std::int64_t{npc->get_ai().hits_taken} +
                                  partners.partners.front()->get_ai().hits_taken;
        return roll(scaled_chance(row, static_cast<float>(hits)));
    }
    if (gate != 0)
        return gate == 1;
    const auto* npc = user.as<npc_unit_t>();
    if (!npc)
        return false;
    ai_t& ai = npc->get_ai();
    if (ai.combine_count < 0)
        return false;
    const std::int32_t turn = user.system().turn.player;
    if (ai.combine_turn != turn) {
        ai.combine_turn = turn;
        ++ai.combine_count;
    }
    return roll(scaled_chance(row, static_cast<float>(ai.combine_count)));
}

} // namespace

float scaled_chance(const info::skillinf_t& row, float x)
{
    const float from_low = row.reals[from_low_real];
    const float from_high = row.reals[from_high_real];
    const float to_low = row.reals[to_low_real];
    const float to_high = row.reals[to_high_real];
    if (to_low == to_high)
        return to_low;
    const float fraction = from_low == from_high ? 1.0f : (x - from_low) / (from_high - from_low);
    return to_low + (to_high - to_low) * fraction;
}

combine_partners_t combine_partners(const unit_t& target, const info::skillinf_t& row)
{
    combine_partners_t found;
    for (const unit_ptr& unit : target.system().units) {
        if (unit->info_id() != row.params[partner_id_param] || !unit->is_hostile() ||
            !unit->is_alive())
            continue;
        if (npc_ptr npc = std::dynamic_pointer_cast<npc_unit_t>(unit))
            found.partners.push_back(std::move(npc));
        break;
    }
    found.found = found.partners.size() == 1;
    return found;
}

worth combine_usable(const unit_t& user, const unit_t& target, const info::skillinf_t& row,
                     std::int32_t gate)
{
    return combines(user, target, row, gate) ? worth::useful : worth::useless;
}

worth combine_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    return combine_usable(user, target, row, 0);
}

} // namespace pellmar::battle::logic
