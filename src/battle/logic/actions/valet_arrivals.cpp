#include "battle/logic/actions/valet_arrivals.h"

#include "battle/act/condition_orders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/look_orders.h"
#include "battle/logic/actions/summon_support.h"
#include "battle/logic/actions/unit_part_orders.h"
#include "battle/logic/log_names.h"
#include "battle/logic/summons.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/valet/valets.h"

namespace pellmar::battle::logic {
namespace {

// The kind of part that shows a companion come.
constexpr std::int32_t joining_part = 35;
// A guest keeps its guest condition for as long as a condition can last.
constexpr double guest_turns = 0x7FFF;

} // namespace

valet_ptr add_valet_to_battle(system_t& system, order_list_t& orders, std::int32_t id,
                              std::int32_t skill, horizontal_t cell, std::int32_t other,
                              const unit_t* reference)
{
    spawned_valet_t made = spawn_valet(system, id, skill, horizontal_t::none(), cell, other == 1);
    if (!made.companion)
        return nullptr;
    valet_unit_t& companion = *made.companion;
    auto discard = std::make_shared<act::discard_t>(std::vector<std::shared_ptr<void>>{made.token});
    if (reference)
        discard->target = reference->serial();
    orders.push_back(std::move(discard));
    orders.push_back(part_order(companion, joining_part, reference));
    auto panel = std::make_shared<act::add_valet_cockpit_t>(reference ? 1 : 0);
    if (reference)
        panel->target = reference->serial();
    panel->panel = joined_valet_panel(companion);
    orders.push_back(std::move(panel));
    const wstring_t line = valet_join_text(2, companion, other);
    if (reference)
        orders.push_back(act::build_unit_pair_log(*reference, nullptr, line));
    else
        orders.push_back(std::make_shared<act::log_t>(act::placement_t::none(true), line));
    return made.companion;
}

valet_ptr add_guest_valet(system_t& system, order_list_t& orders,
                          const data::pending_guest_t& pending, const unit_ptr& reference)
{
    const std::int32_t key = pending.skill_id & ~info::extra_rows_bit;
    weighted_table_t table(info::deliverable_table(key, 0));
    std::erase_if(table.entries, [&](const info::weighted_row_t& entry) {
        return entry.row->id == pending.excluded_id;
    });
    if (table.empty())
        return nullptr;
    xorshift32_t draw = data::dungeon_stream(data::stream::summon).fork();
    const std::int32_t id = (*weighted_table_t::pick(draw, table))->id;

    if (data::valet_t* valet = data::ensure_valet_record(id).valet) {
        const info::unitinf_t* row = info::find_unitinf(id);
        if (row && row->guest)
            valet->state.assign(pending.level);
    }
    const valet_ptr companion = add_valet_to_battle(system, orders, id, pending.skill_id,
                                                    pending.cell, pending.excluded_id,
                                                    reference.get());
    if (!companion)
        return nullptr;
    if (const info::conditioninf_t* guest = info::find_conditioninf(condition_id::guest))
        companion->conditions_for_change().add(*guest, guest_turns);
    return companion;
}

} // namespace pellmar::battle::logic
