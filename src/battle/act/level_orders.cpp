// A level change on screen: the unit's new level and hit points, the lines of the log, and the
// glow over those that learned something.

#include "battle/act/defeat_rules.h"

#include "battle/act/action.h"
#include "battle/interface/launch/singly_rows.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/learning.h"
#include "corex/numbers.h"
#include "data/text/bt_text.h"
#include "data/text/text_tables.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t rose_text = 3;
constexpr std::int32_t fell_text = 4;
constexpr std::int32_t learned_text = 5;
/// "<unit> and <str> learned <skill> together."
constexpr std::int32_t linked_text = 275;
/// The glow of a level-up.
constexpr std::int32_t level_effect = Interface::singly_row::level_change;
constexpr double level_effect_delay = 0.1;

/// Who gained which support skill, for the lines that follow the skills.
using passive_map_t = std::map<std::int32_t, std::set<std::int32_t>>;

struct line_builder_t {
    const unit::unit_t& unit;
    std::optional<horizontal_t> destination;
    level_lines_t result;
    passive_map_t passives;

    void add_flash_target(const unit::unit_t& target)
    {
        stratum::grid_rect_t area = target.area();
        if (destination && target.is_companion())
            area = stratum::grid_rect_t::square(*destination, target.area().width());
        result.flashes.emplace(target.serial(), area);
    }

    /// The learnable entries of a kind at a level, with what the members teach one another.
    static info::skill_list_t learned_at(std::int32_t row_id, std::int32_t level, bool partners)
    {
        info::skill_list_t list = info::expand_record_list(row_id, level);
        if (partners)
            data::apply_passive_entries(list, info::passive::partner_passive, level, true);
        return list;
    }

    /// Lines for what `row_id` learned between the two levels, the name filled in by `name`.
    bool skill_gain_lines(std::int32_t row_id, std::int32_t from, std::int32_t to, bool partners,
                          const std::function<void(bt_text_t&)>& name)
    {
        const info::skill_list_t before = learned_at(row_id, from, partners);
        const info::skill_list_t after = learned_at(row_id, to, partners);
        bool gained = false;
        for (const info::learned_skill_t& entry : after) {
            const std::int32_t id = entry.id();
            if (id_class_of(id) == id_class::support_skill && entry.value != 0 &&
                entry.value != row_id)
                continue;
            const bool known = std::ranges::any_of(
                before, [id](const info::learned_skill_t& old) { return old.id() == id; });
            if (known)
                continue;
            gained = true;
            if (id_class_of(id) == id_class::support_skill && partners) {
                passives[id].insert(row_id);
                continue;
            }
            bt_text_t text = bt_text_expand(learned_text);
            name(text);
            result.lines.push_back(text.skill(id).text());
        }
        return gained;
    }

    /// What a member learned between the two levels, under its own name.
    void member_skill_gain_lines(std::int32_t member, std::int32_t from, std::int32_t to)
    {
        skill_gain_lines(member, from, to, true, [member](bt_text_t& text) { text.unit(member); });
    }

    /// One line for a support skill that two members learned together, when the partner row `f`
    /// belongs to the passive row `e` and names one of them.
    bool linked_passive_line(const info::passiveinf_t& e, const info::passiveinf_t& f,
                             const std::set<std::int32_t>& members)
    {
        const auto low_half = [](std::int32_t word) { return static_cast<std::uint16_t>(word); };
        if (low_half(f.arg_a) != low_half(e.arg_a))
            return false;
        if (!members.contains(f.arg_c) && !members.contains(real_to_int(f.amount)))
            return false;
        bt_text_t text = bt_text_expand(linked_text);
        text.unit(*members.begin());
        text.string(bt_name(*members.rbegin()).view());
        result.lines.push_back(text.skill(f.subject).text());
        return true;
    }

    /// Whether the player's partner rows tell of `id` as learned together.
    bool told_together(std::int32_t id, const std::set<std::int32_t>& members)
    {
        for (const info::passiveinf_t* e : unit.passives(info::passive::partner_passive)) {
            if (e->subject != id)
                continue;
            for (const info::passiveinf_t* f : unit.passives(info::passive::partner_skill))
                if (linked_passive_line(*e, *f, members))
                    return true;
        }
        return false;
    }

    void passive_gain_lines()
    {
        for (const auto& [id, members] : passives) {
            if (members.size() == 2 && unit.is_player() && told_together(id, members))
                continue;
            for (const std::int32_t member : members) {
                bt_text_t text = bt_text_expand(learned_text);
                result.lines.push_back(text.unit(member).skill(id).text());
            }
        }
    }
};

} // namespace

level_lines_t level_up_lines(const info::level_result_t& result, std::int32_t previous_level,
                             std::optional<horizontal_t> destination, const unit::unit_t& unit)
{
    if (result.kind == info::level_change::none)
        return {};
    line_builder_t b{unit, destination, {}, {}};
    if (result.kind == info::level_change::fell) {
        b.result.lines.push_back(logic::unit_text(fell_text, unit).text());
        return std::move(b.result);
    }
    b.result.lines.push_back(logic::unit_text(rose_text, unit).text());
    const auto own_name = [&unit](bt_text_t& text) { logic::log_append_unit_name(text, unit); };
    if (unit.is_player()) {
        if (result.kind != info::level_change::new_best || result.old_best >= result.new_best)
            return std::move(b.result);
        const std::int32_t own = unit.base_id();
        if (b.skill_gain_lines(own, result.old_best, result.new_best, true, own_name))
            b.add_flash_target(unit);
        for (const std::int32_t member : {member_id::first, member_id::second}) {
            if (member != own)
                b.member_skill_gain_lines(member, result.old_best, result.new_best);
        }
        b.passive_gain_lines();
    } else if (unit.is_companion()) {
        const std::int32_t level = unit.level();
        if (previous_level < level) {
            if (b.skill_gain_lines(unit.base_id(), previous_level, level, false, own_name))
                b.add_flash_target(unit);
            b.passive_gain_lines();
        }
    }
    return std::move(b.result);
}

void build_level_up(const unit::unit_t& unit, action_t& action, const info::level_result_t& result,
                    std::int32_t previous_level, bool flag,
                    std::optional<horizontal_t> destination)
{
    if (result.kind == info::level_change::none)
        return;
    auto shown = std::make_unique<show_levelup_t>();
    shown->flags = unit.flags.bits;
    shown->unit = unit.serial();
    shown->area = unit.area();
    shown->level = unit.level();
    shown->hp = unit.hp();
    shown->max_hp = unit.max_hp();
    shown->pinch = unit.is_in_pinch() ? 1 : 0;
    shown->gained = static_cast<std::int32_t>(result.kind);
    shown->sound = flag;
    action.suborders.push_back(std::move(shown));

    const level_lines_t lines = level_up_lines(result, previous_level, destination, unit);
    for (const wstring_t& line : lines.lines)
        make_log8_line(action, line);
    for (const auto& [serial, area] : lines.flashes) {
        auto glow = std::make_unique<singly_so>();
        glow->number = level_effect;
        glow->origin = area;
        glow->unit = serial;
        glow->target = area;
        glow->delay = level_effect_delay;
        glow->late = true;
        action.suborders.push_back(std::move(glow));
    }
}

void build_level_up_orders(order_list_t& orders, const unit::unit_t& unit,
                           const unit::unit_t& second, const info::level_result_t& result,
                           partner_t other, std::int32_t previous_level, bool flag)
{
    if (result.kind == info::level_change::none)
        return;
    orders.push_back(make_change_lv(second, other, unit, unit.level(), unit.hp(), unit.max_hp(),
                                    static_cast<std::int32_t>(result.kind), flag,
                                    unit.is_in_pinch() ? 1 : 0));
    const level_lines_t lines = level_up_lines(result, previous_level, std::nullopt, unit);
    for (const wstring_t& line : lines.lines) {
        auto log = std::make_shared<log_t>(placement_t::none(true), line);
        if (other) {
            log->targets = make_unit_id_pair(second, other);
            log->second = false;
        } else {
            log->target = second.serial();
        }
        orders.push_back(std::move(log));
    }
    for (const auto& [serial, area] : lines.flashes)
        orders.push_back(make_singly_od(unit, other, level_effect, serial, area));
}

} // namespace pellmar::battle::act
