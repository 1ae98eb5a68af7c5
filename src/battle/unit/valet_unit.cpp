#include "battle/unit/valet_unit.h"

#include "battle/system.h"
#include "corex/formats/binary_writer.h"
#include "data/info/ids.h"
#include "data/info/learning.h"
#include "data/state/party.h"
#include "data/state/status.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"

#include <cfloat>

namespace pellmar::battle::unit {

namespace {

const data::companion_state_t* stored_state(std::int32_t id)
{
    const auto& companions = data::status().companions;
    const auto found = companions.find(id);
    return found != companions.end() ? &found->second : nullptr;
}

data::companion_state_t& stored_state_for_change(std::int32_t id)
{
    return data::status_for_change().companions[id];
}

/// A companion that has none of its own.
const data::level_state_t& first_level()
{
    static const data::level_state_t state;
    return state;
}

const data::condition_table_t& no_conditions()
{
    static const data::condition_table_t table;
    return table;
}

/// What a fall to exactly 0 is stored as, for 0 would not tell a fallen companion from none.
constexpr double fallen_hp = DBL_MIN;

} // namespace

std::int32_t& companion_generation()
{
    static std::int32_t generation = 0;
    return generation;
}

valet_unit_t::valet_unit_t(const creation_t& creation, follow_key_t key,
                           std::int32_t summon_skill)
    : npc_unit_t(creation), follow_key(key), summon_skill_(summon_skill)
{
    ++companion_generation();
    take_up_stored_state();
    data::set_valet_active(valet_id(), true);
    adopt_form_of_conditions();
    begin_watching();
}

valet_unit_t::~valet_unit_t()
{
    refresh_state();
    ++companion_generation();
}

/// It comes back with what it had; one that had fallen, with 1 hit point; one never seen, whole.
void valet_unit_t::take_up_stored_state()
{
    data::status_t& status = data::status_for_change();
    const auto found = status.companions.find(valet_id());
    if (found != status.companions.end()) {
        found->second.hp = std::max(std::max(found->second.hp, 0.0), 1.0);
        found->second.summon_skill = summon_skill_;
        return;
    }
    data::companion_state_t& state = status.companions[valet_id()];
    if (valet_id() != 0) {
        if (data::valet_t* valet = data::find_valet_for_change(valet_id()))
            valet->state.fit_exp();
    }
    state.hp = data::full_hp;
    state.summon_skill = summon_skill_;
}

const data::level_state_t& valet_unit_t::valet_info() const
{
    if (const data::valet_t* valet = data::find_valet(valet_id()))
        return valet->state;
    // A member of the party who walks beside the leader has no record of a valet: the party
    // grows as one, so it is at the party's level.
    if (data::exist_map().contains(valet_id()))
        return data::player_record();
    return first_level();
}

std::int32_t valet_unit_t::level_cap() const
{
    return data::valet_max_level();
}

info::level_result_t valet_unit_t::after_level_change(info::level_result_t result)
{
    if (result.kind == info::level_change::new_best)
        drop_caches();
    return result;
}

info::level_result_t valet_unit_t::set_level(std::int32_t level)
{
    if (valet_id() == 0)
        return {};
    data::valet_t* valet = data::find_valet_for_change(valet_id());
    if (valet == nullptr)
        return {};
    const bool lower = level < valet->state.level;
    return after_level_change(valet->state.set_level(level, level_cap(), lower));
}

info::level_result_t valet_unit_t::add_exp(std::int32_t amount)
{
    if (amount == 0)
        return {};
    data::valet_t* valet = data::find_valet_for_change(valet_id());
    if (valet == nullptr)
        return {};
    const std::int64_t sum = std::int64_t{valet->state.exp} + amount;
    const auto total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
    const info::level_result_t result = after_level_change(valet->state.set_exp(total, level_cap()));
    if (amount > 0)
        data::raise_bexp(valet_id());
    return result;
}

void valet_unit_t::normalize_exp(bool reset)
{
    if (valet_id() == 0)
        return;
    if (data::valet_t* valet = data::find_valet_for_change(valet_id()))
        valet->state.fit_exp(reset);
}

std::int32_t valet_unit_t::youriki_rank() const
{
    return data::valet_youriki_rank(valet_id());
}

double valet_unit_t::hp() const
{
    if (fallen_)
        return 0.0;
    const data::companion_state_t* state = stored_state(valet_id());
    return state != nullptr ? std::max(state->hp, 0.0) : 0.0;
}

void valet_unit_t::set_companion_hp(double value)
{
    const bool alive_before = hp() >= 1.0;
    data::companion_state_t& state = stored_state_for_change(valet_id());
    state.hp = value == 0.0 ? fallen_hp : value;
    if (system().difficulty.party_cannot_fall && std::max(state.hp, 0.0) < 1.0)
        state.hp = 1.0;
    if (alive_before != (hp() >= 1.0))
        ++companion_generation();
}

bool valet_unit_t::set_hp_capped(double hp, bool /*clamp*/, double /*cap*/)
{
    set_companion_hp(hp);
    return false;
}

void valet_unit_t::refresh_state()
{
    if (active_) {
        active_ = false;
        fallen_ = hp() < 1.0;
    }
    conditions_for_change().remove(condition_id::mutant);
    if (hp() < 1.0 && valet_id() != 0)
        data::set_valet_active(valet_id(), false);
    if (const data::companion_state_t* state = stored_state(valet_id());
        state != nullptr && state->hp < 1.0)
        stored_state_for_change(valet_id()).hp = data::full_hp;
}

const data::passive_table_t& valet_unit_t::passive_sources() const
{
    // The skills of its highest level: a level lost takes nothing of what it learned away.
    if (!passives_)
        passives_ = data::companion_passive_table(
            row(), info::expand_record_list(info_id(), highest_level(), youriki_rank()),
            flags.is_mutant());
    return *passives_;
}

const data::condition_table_t& valet_unit_t::conditions() const
{
    const data::companion_state_t* state = stored_state(valet_id());
    return state != nullptr ? state->conditions : no_conditions();
}

data::condition_table_t& valet_unit_t::conditions_for_change()
{
    data::companion_state_t& state = stored_state_for_change(valet_id());
    state.refresh_word = 0;
    return state.conditions;
}

bool valet_unit_t::set_data_row(const info::unitinf_t& row, bool mutant, bool shrunk)
{
    const bool flag_changed = set_mutant_flag(unit_flag::companion_mutant, mutant);
    const bool row_changed = unit_t::set_data_row(row, mutant, shrunk);
    return flag_changed || row_changed;
}

void valet_unit_t::drop_caches()
{
    passives_.reset();
    unit_t::drop_caches();
}

void valet_unit_t::attach_to_actor()
{
    refresh_state();
    conditions_for_change().clear();
    object_t::attach_to_actor();
}

void valet_unit_t::store(binary_writer_t& writer) const
{
    unit_t::store(writer);
    const auto scope = writer.array("valet");
    writer.put_unsigned(static_cast<std::uint32_t>(follow_key.order));
    writer.put_bool(follow_key.late);
    writer.put_signed(summon_skill_);
}

} // namespace pellmar::battle::unit
