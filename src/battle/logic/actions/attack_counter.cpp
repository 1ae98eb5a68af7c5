#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "data/info/tables.h"
#include "data/text/text_tables.h"

#include <cmath>

// A unit that is struck may strike back at once with a skill of its own, inside the same use.

namespace pellmar::battle::logic {
namespace {

/// The skills whose ids have this top byte show no motion of their own when they counter.
constexpr std::uint32_t motionless_skills = 0x23;

/// A counter passive: which skill answers whom, and how it is told.
struct counter_record_t {
    explicit counter_record_t(const info::passiveinf_t& record)
        : skill(record.subject), family(record.arg_a), text(record.arg_b),
          damage_lines((record.arg_c & 0xFF) != 0),
          records_killer(((record.arg_c >> 8) & 0xFF) != 0),
          answers_zero_damage(((record.arg_c >> 16) & 0xFF) != 0)
    {
    }

    std::int32_t skill;
    std::int32_t family; ///< 0 answers every attacker.
    std::int32_t text;   ///< Of the announcement; 0 for none.
    bool damage_lines;
    bool records_killer;
    bool answers_zero_damage;
};

/// The rows of a counter skill in the order that they run: the further rows that go first, the
/// skill's own row, the other further rows.
std::vector<const info::skillinf_t*> counter_rows(std::int32_t skill)
{
    std::vector<const info::skillinf_t*> first, rest;
    for (const info::skillinf_t& row : info::skillinf_equal_range(skill | info::extra_rows_bit))
        (row.runs_first ? first : rest).push_back(&row);
    if (const info::skillinf_t* own = info::find_skillinf(skill))
        first.push_back(own);
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const ai_t* ai_of(const unit_t& unit)
{
    const auto* npc = unit.as<npc_unit_t>();
    return npc ? &npc->get_ai() : nullptr;
}

/// The cry of an attacker that a counter fells.
constexpr std::int32_t fell_to_own_side = 16;

bool voiced(const act::subject_t& subject)
{
    return subject.row && subject.row->voiced;
}

std::uint32_t top_byte(std::int32_t id)
{
    return static_cast<std::uint32_t>(id) >> 24;
}

} // namespace

void attack_t::counter_skills(act::subject_t& /*subject*/, act::actor_state_t& victim,
                              bool /*ranged*/, double damage)
{
    unit_t& attacker = *user.unit;
    if (!params.physical || params.no_counter || head_row || context.scripted)
        return;
    if (const ai_t* ai = ai_of(attacker); ai && ai->knocked_out > 0)
        return;
    unit_t& counter_unit = *victim.unit;
    for (const auto& [passive, count] : counter_unit.collect_passives(info::passive::counter_skill)) {
        const counter_record_t record(*passive);
        if ((record.family != 0 && record.family != attacker.row().family_id) ||
            (!record.answers_zero_damage && damage <= 0.0) || !info::find_skillinf(record.skill))
            continue;
        act::show_log_t<4>* line_a = nullptr;
        if (record.text != 0) {
            line_a = &act::push_show_log<4>(presentation, unit_text(record.text, attacker).text());
            line_a->withdrawn = std::make_shared<bool>(true);
        }
        // Looked up each time: giving a condition may add subjects, and move the others.
        const auto attacker_subject = [&]() -> act::subject_t& {
            return find_or_add_subject(presentation, attacker);
        };
        const std::vector<const info::skillinf_t*> rows = counter_rows(record.skill);
        bool struck = false;
        bool has_attack_row = false;
        for (const info::skillinf_t* row : rows) {
            if (row->type != info::action_type::attack)
                continue;
            has_attack_row = true;
            const double before = user.clamped_hp();
            attacker_passives_t source(counter_unit);
            const damage_call_t call{*row};
            const double dealt = compute_damage(call, victim, source, user, before).damage;
            const double after = before - dealt;
            set_value(user, value_kind::hp, after);
            record_hp_change(attacker_subject(), user, after, before, -dealt);
            if (dealt > 0.0)
                if (const auto* npc = counter_unit.as<npc_unit_t>())
                    npc->get_ai().damaged_by.bits |= attacker.flags.bits;
            if (record.records_killer && after < 1.0)
                user.killer = victim.unit;
            if (record.damage_lines && attacker_subject().hp) {
                const std::int32_t v = act::hp_ex::shown_value(*attacker_subject().hp);
                const bool named = top_byte(record.skill) != motionless_skills &&
                                   !bt_name(record.skill).empty();
                if (named && v <= 0)
                    act::push_show_log<4>(presentation, unit_text(173, attacker)
                                                            .number(std::abs(v))
                                                            .skill(record.skill)
                                                            .text());
                else
                    act::push_show_log<4>(presentation, unit_text(v > 0 ? 16 : 14, attacker)
                                                            .number(std::abs(v))
                                                            .colour(u"[]")
                                                            .text());
            }
            if (dealt > 0.0 && voiced(attacker_subject()) && !attacker.is_alive())
                attacker_subject().voice_codes.push_back(fell_to_own_side);
            struck = true;
        }
        if (struck && line_a)
            *line_a->withdrawn = false;

        // Its conditions land when it struck, or when it has no blow to strike with. Without a
        // blow, it is told after the lines of the first condition that lands.
        bool announced = struck || record.text == 0;
        const bool lands = struck || !has_attack_row;
        for (const info::skillinf_t* row : rows) {
            if (row->type != info::action_type::condition)
                continue;
            use_context_t counter_context = use_context_t::for_skill(*row);
            const action_args_t args{system, presentation, victim, affected_item_ids,
                                     counter_context, *row, nullptr};
            condition_t condition(args);
            const std::int32_t hits = attacker_subject().hits;
            attacker_subject().hits = lands ? 2 : 0;
            const bool landed = condition.apply(attacker_subject(), user);
            attacker_subject().hits = hits;
            if (landed && !announced) {
                act::push_show_log<4>(presentation, unit_text(record.text, counter_unit).text());
                announced = true;
            }
        }
        if (struck && top_byte(record.skill) != motionless_skills) {
            auto motion = std::make_unique<act::singly_so>();
            motion->number = info::find_skillinf(record.skill)->motion_id;
            motion->origin = motion->target = attacker.area();
            motion->unit = attacker.serial();
            presentation.suborders.push_back(std::move(motion));
        }
    }
}

} // namespace pellmar::battle::logic
