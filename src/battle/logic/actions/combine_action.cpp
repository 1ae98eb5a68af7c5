#include "battle/logic/actions/combine_action.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/combine.h"
#include "battle/act/condition_report.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/floor_creation.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/combine_usage.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/placement.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/npc_unit.h"
#include "data/info/ids.h"
#include "data/info/floor_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellmar::battle::logic {
namespace {

// The row's words, from the first: merge or gather, the partner's kind, the merged kind, and the
// look of the run of each partner.
constexpr std::size_t mode_param = 0;
constexpr std::size_t combined_param = 2;
constexpr std::size_t first_look_param = 3;
constexpr std::size_t params_count = 5;

namespace text_id {
enum : std::int32_t { combines = 143, merged = 144, gathered = 172 };
}

/// Puts a unit that was lifted off the floor back where it was, unless it found a new place.
class lifted_t {
public:
    explicit lifted_t(unit_t& unit) : unit_(unit), from_(unit.position())
    {
        unit_.move_to(horizontal_t::none());
    }
    lifted_t(const lifted_t&) = delete;
    lifted_t& operator=(const lifted_t&) = delete;
    ~lifted_t()
    {
        if (!placed_)
            unit_.move_to(from_);
    }

    void place(horizontal_t at)
    {
        unit_.move_to(at);
        placed_ = true;
    }

private:
    unit_t& unit_;
    horizontal_t from_;
    bool placed_ = false;
};

stratum::grid_point_t offset(stratum::grid_point_t to, stratum::grid_point_t from)
{
    return {to.x - from.x, to.z - from.z};
}

/// Ends the hold of a unit that merges, as its conditions show it.
void end_hold(act::action_t& presentation, unit_t& unit)
{
    if (!unit.has_condition(condition_id::hold))
        return;
    const std::vector<std::int32_t> before = unit.collect_conditions();
    unit.conditions_for_change().remove(condition_id::hold);
    act::report_condition_change_suborders(presentation, unit, before, unit.collect_conditions(),
                                           {}, 1, 0);
}

} // namespace

enemy_ptr combine_t::merge(const std::vector<unit_ptr>& group, const info::unitinf_t& combined,
                           const std::shared_ptr<int>& token)
{
    unit_t& target = *group.front();
    const monster_request_t request{
        .cell = target.position(),
        .dir = target.dir,
        .level = target.level(),
        .third_side = target.flags.has(unit_flag::boss),
        .marked = target.flags.has(unit_flag::mutant),
        .with_actor = true,
        .token = token};
    const enemy_ptr merged = spawn_monster(system, combined, request);
    if (!merged)
        return nullptr;
    for (const unit_ptr& unit : group)
        end_hold(presentation, *unit);

    double hp = 0.0;
    for (const unit_ptr& unit : group)
        hp += std::floor(unit->capped_value());
    merged->set_hp(std::max(1.0, hp));
    auto shown = std::make_unique<act::show_hp_t>();
    shown->flags = merged->flags.bits;
    shown->now = true;
    shown->unit = merged->serial();
    shown->hp = merged->capped_value();
    shown->max_hp = merged->max_hp();
    shown->pinch = merged->is_in_pinch();
    presentation.suborders.push_back(std::move(shown));

    bool changed = false;
    for (const unit_ptr& unit : group) {
        for (const data::condition_entry_t& entry : unit->conditions().entries()) {
            if (!entry.condition || entry.id() == condition_id::hold)
                continue;
            changed |= merged->conditions_for_change().add(*entry.condition, entry.turns).changed;
        }
    }
    if (changed) {
        act::actor_state_t state(merged);
        show_badges(presentation, state);
    }
    return merged;
}

std::optional<std::pair<horizontal_t, stratum::dir_t>> combine_t::gather(unit_t& target,
                                                                         unit_t& partner)
{
    const stratum::dir_t dir = stratum::vector_to_dir(offset(partner.centre(), target.centre()));
    lifted_t lifted(partner);
    const horizontal_t step = stratum::dir_offset(dir);
    const horizontal_t start = target.position() + horizontal_t{2 * step.x, 2 * step.z};
    const place_result_t place = find_place_near(start, dir, placement_t::of(system, partner.row()));
    if (!place.found)
        return std::nullopt;
    lifted.place(place.position);
    partner.dir = dir;
    push_moved_object(partner);
    queue_view_refresh(partner);
    return std::pair{place.position, dir};
}

void combine_t::tell(const std::vector<unit_ptr>& group, const unit_t* merged)
{
    const unit_t& caller = *user.unit;
    if (merged) {
        for (std::size_t k = 1; k < group.size(); ++k) {
            bt_text_t text = bt_text_expand(text_id::combines);
            text.string(group[k]->name());
            bt_text_format(text, text_tag::unit, unit_name_text(caller));
            act::push_show_log<0>(presentation, text.text());
        }
        bt_text_t text = bt_text_expand(text_id::merged);
        bt_text_format(text, text_tag::unit, unit_name_text(*merged));
        act::push_show_log<6>(presentation, text.text());
        return;
    }
    if (group.size() >= 2) {
        std::vector<unit_ptr> sorted = group;
        std::ranges::sort(sorted, {}, &unit_t::info_id);
        bt_text_t text = bt_text_expand(text_id::combines);
        text.string(sorted[0]->name());
        bt_text_format(text, text_tag::unit, unit_name_text(*sorted[1]));
        act::push_show_log<0>(presentation, text.text());
    }
    act::push_show_log<6>(presentation, bt_text_expand(text_id::gathered).text());
}

bool combine_t::apply(act::subject_t& subject, act::actor_state_t& record)
{
    unit_t& target = *record.unit;
    if (subject.hits < 2 || !target.is_alive() || target.is_no_real_target() ||
        !target.is_hostile())
        return false;
    const info::unitinf_t* combined = info::find_unitinf(row.params[combined_param]);
    if (!combined)
        return false;
    const combine_partners_t found = combine_partners(target, row);
    if (!found.found)
        return false;

    std::vector<unit_ptr> group{target.shared_self()};
    group.insert(group.end(), found.partners.begin(), found.partners.end());
    auto token = std::make_shared<int>(0);
    const bool merging = row.params[mode_param] != 0;

    enemy_ptr merged;
    std::optional<std::pair<horizontal_t, stratum::dir_t>> gathered;
    if (merging) {
        merged = merge(group, *combined, token);
        if (!merged)
            return false;
    } else {
        for (std::size_t k = 1; k < group.size(); ++k)
            if (auto place = gather(target, *group[k]))
                gathered = place;
    }

    for (std::size_t k = 1; k < group.size(); ++k) {
        const unit_t& partner = *group[k];
        auto shown = std::make_unique<act::combine_t>();
        shown->unit = partner.serial();
        shown->partner = target.serial();
        shown->turn_before =
            stratum::vector_to_dir(offset(target.centre(), partner.centre()));
        shown->turn_after = target.dir;
        const std::size_t look = first_look_param + (k - 1);
        shown->path = look < params_count ? row.params[look] : 0;
        if (k == 1) {
            shown->handle = token;
            if (!merging) {
                shown->result = std::make_unique<act::combine_t::result_t>();
                shown->result->unit_cell = gathered ? gathered->first : horizontal_t::none();
                shown->result->unit_dir = gathered ? gathered->second : stratum::dir::none;
                shown->result->partner_cell = target.position();
                shown->result->partner_dir = target.dir;
            }
        }
        presentation.suborders.push_back(std::move(shown));
    }

    auto marker = std::make_unique<act::update_marker_t>();
    marker->keep_radar = (data::dungeon_state().reveal_mask & info::reveal::map) != 0;
    presentation.suborders.push_back(std::move(marker));

    if (auto* npc = user.unit->as<npc_unit_t>())
        npc->get_ai().combine_count = -1;
    tell(group, merged.get());
    if (merging)
        for (const unit_ptr& unit : group)
            system.units.erase(unit->serial());
    return true;
}

} // namespace pellmar::battle::logic
