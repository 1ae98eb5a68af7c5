#include "battle/logic/actions/summon_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/actions/summon_support.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/text/bt_text.h"
#include "data/state/party.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <map>

namespace pellmar::battle::logic {
namespace {

// A skill's further rows share its deliverable lists.
constexpr std::int32_t list_key_mask = ~info::extra_rows_bit;
// Companions of a grouped kind come one of each ten ids.
constexpr std::int32_t group_span = 10;
constexpr std::int32_t no_companion_text = 241;

/// What a summon says when the dungeon allows no companions.
void refuse_summon(act::action_t& presentation, std::int32_t id)
{
    act::push_show_log<5>(presentation, bt_text_expand(no_companion_text).unit(id).text());
}

bool is_guest_kind(const info::unitinf_t& row)
{
    return row.guest;
}

} // namespace

bool summon_t::before_compute(target_states_t& targets)
{
    targets.clear();
    if (data::no_valet_mode()) {
        refuse_summon(presentation, context.argument);
        return false;
    }
    std::vector<unit_ptr> field = companions_on_field(system, false);
    dismiss_valets(*this, field, false);
    const valet_ptr companion = summon_valet(*this, targets, context.argument, 0,
                                             user.unit->position(), horizontal_t::none(), 0, 0);
    if (!companion)
        return false;
    presentation.active_area = companion->area();
    return true;
}

std::int32_t s_summon_t::draw_companion() const
{
    weighted_table_t table(info::deliverable_table(row.id & list_key_mask, 0));
    const std::size_t count = table.entries.size();
    std::erase_if(table.entries, [](const info::weighted_row_t& entry) {
        return !is_guest_kind(*entry.row) && !data::valet_exists(entry.row->id);
    });
    const std::vector<info::weighted_row_t> owned = table.entries;
    std::erase_if(table.entries, [&](const info::weighted_row_t& entry) {
        return system.companions.find_unit(entry.row->id, false) != nullptr;
    });
    if (table.entries.empty())
        table.entries = owned;
    if (table.entries.size() != count)
        table.total = weighted_table_t::sum(table.entries);
    if (table.entries.empty())
        return -1;
    xorshift32_t draw = data::dungeon_stream(data::stream::summon).fork();
    return (*weighted_table_t::pick(draw, table))->id;
}

bool s_summon_t::before_compute(target_states_t& targets)
{
    targets.clear();
    std::vector<unit_ptr> field = companions_on_field(system, false);

    const auto guests_end = [&] {
        std::vector<unit_ptr> kept = field;
        kept.erase(keep_guest_valets(kept.begin(), kept.end()), kept.end());
        return kept;
    }();
    if (!guests_end.empty()) {
        std::vector<unit_ptr> guests = guests_end;
        dismiss_valets(*this, guests, false);
        return true;
    }

    std::int32_t id = row.params[0];
    if (id == -1)
        id = draw_companion();
    if (id == 0)
        return false;
    if (data::no_valet_mode()) {
        refuse_summon(presentation, id);
        return false;
    }

    horizontal_t cell = horizontal_t::none();
    std::int32_t other = 0;
    const unit_t* reference = user.unit.get();
    if (!field.empty()) {
        cell = valet_cell(*field.front());
        other = field.front()->info_id();
        reference = field.front().get();
    }
    adopt_guest_level(id, *this, *reference);
    dismiss_valets(*this, field, true);

    act::actor_state_t* record = nullptr;
    const std::int32_t kind = row.params[2] != 0 ? 2 : 1;
    const valet_ptr companion = summon_valet(*this, targets, id, row.id, user.unit->position(),
                                             cell, kind, other, &record);
    if (!companion)
        return false;
    if (const info::conditioninf_t* condition = info::find_conditioninf(row.params[1])) {
        const add_result_t added = add_condition_to_unit(*companion, *companion, *condition, 0,
                                                         duration_from_table, 0);
        if (record)
            report_condition_change(*this, *record, *condition, added.keys_before, true, nullptr);
    }
    presentation.active_area = companion->area();
    return true;
}

std::vector<std::int32_t> r_summon_t::draw_companions() const
{
    std::vector<std::int32_t> plain;
    std::map<std::int32_t, weighted_table_t> groups;
    for (const auto& [id, valet] : data::valet_map()) {
        if (valet.temporary || system.companions.find_unit(id, false))
            continue;
        const info::unitinf_t* kind = info::find_unitinf(id);
        if (kind && kind->shape_changer) {
            weighted_table_t& group = groups[id / group_span * group_span];
            group.entries.push_back({1.0, kind});
            group.total += 1.0;
        } else {
            plain.push_back(id);
        }
    }
    if (plain.empty() && groups.empty())
        return {};
    xorshift32_t draw = data::dungeon_stream(data::stream::summon).fork();
    for (const auto& [key, group] : groups) {
        if (group.entries.size() == 1)
            plain.push_back(group.entries.front().row->id);
        else
            plain.push_back((*weighted_table_t::pick(draw, group))->id);
    }
    Xorshift::shuffle(draw, plain);
    return plain;
}

bool r_summon_t::before_compute(target_states_t& targets)
{
    data::initialize_party();
    std::vector<std::int32_t> ids = draw_companions();
    if (ids.empty())
        return false;
    const info::conditioninf_t* condition =
        row.params[1] != 0 ? info::find_conditioninf(row.params[1]) : nullptr;
    data::dungeon_state_for_change().group_summoned = true;

    std::int32_t count = 0;
    while (count < row.params[0] && !ids.empty()) {
        const std::int32_t id = ids.back();
        ids.pop_back();
        const valet_ptr companion =
            summon_valet(*this, targets, id, row.id, user.unit->position(), horizontal_t::none(),
                         0, 1);
        if (!companion)
            continue;
        if (condition)
            add_condition_to_unit(*companion, *companion, *condition, 0, row.params[2], 0);
        ++count;
    }
    return count > 0;
}

} // namespace pellmar::battle::logic
