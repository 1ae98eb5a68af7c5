#include "execution_rig.h"

#include "battle/act/action.h"
#include "battle/logic/use_context.h"
#include "data/info/tables.h"
#include "battle/logic/walk_record.h"
#include "corex/formats/binary_writer.h"

namespace pellmar::battle::logic::testing {

info::skillinf_t cure_row(std::int32_t id)
{
    info::skillinf_t row = info::skillinf_t::built_in(info::action_type::refresh);
    row.id = id;
    row.affects_opponents = true;
    row.params[0] = no_int_value;
    row.params[1] = row.params[2] = 0;
    return row;
}

info::skillinf_t sleep_row(std::int32_t id)
{
    info::skillinf_t row = info::skillinf_t::built_in(info::action_type::condition);
    row.id = id;
    row.affects_opponents = true;
    row.params[0] = condition_id::sleep;
    row.params[1] = row.params[2] = row.params[3] = no_int_value;
    row.params[4] = 0;
    row.reals[0] = row.reals[1] = 100.0f;
    row.hit_tested = true;
    return row;
}

const act::subject_t* execution_t::subject(const unit_t& unit) const
{
    if (!order)
        return nullptr;
    for (const act::subject_t& subject : order->subjects)
        if (subject.id == unit.serial())
            return &subject;
    return nullptr;
}

ExecutionTest::ExecutionTest()
{
    std::vector<info::unitinf_t> units = rig_units();
    std::vector<info::passiveinf_t> passives = rig_passives();
    for (const auto& [id, chance] : {std::pair{row_id::counters, 1.0f}, {row_id::never_counters, 0.0f}}) {
        info::unitinf_t row = units[2]; // a fighter
        row.id = id;
        units.push_back(row);
        passives.push_back({.owner_id = id,
                            .kind = info::passive::counterattack,
                            .amount = chance,
                            .rate = chance,
                            .extra = chance});
    }
    for (const std::int32_t id :
         {row_id::listener, row_id::reactor, row_id::sealed, row_id::poisoned_counters,
          row_id::two_answers, row_id::sealed_by_poison}) {
        info::unitinf_t row = units[2];
        row.id = id;
        units.push_back(row);
    }
    using info::passive;
    passives.insert(
        passives.end(),
        // Heard near the leader from 10 cells off.
        {{.owner_id = row_id::listener, .kind = passive::alert_response, .subject = 10,
          .arg_a = blow_skill, .arg_b = no_int_value, .arg_c = no_int_value},
         {.owner_id = row_id::poisoned_counters, .kind = passive::counterattack,
          .subject = condition_id::poison, .amount = 1.0f},
         // The surer answer is tried last.
         {.owner_id = row_id::two_answers, .kind = passive::reaction_skill, .subject = blow_skill,
          .amount = 2.0f},
         {.owner_id = row_id::two_answers, .kind = passive::reaction_skill,
          .subject = skill_id::jab, .amount = 1.0f},
         {.owner_id = row_id::reactor, .kind = passive::reaction_skill, .subject = blow_skill,
          .amount = 1.0f},
         {.owner_id = row_id::sealed, .kind = passive::sealed_by_hp, .subject = blow_skill,
          .amount = 0.0f, .rate = 0.5f},
         {.owner_id = row_id::sealed_by_poison, .kind = passive::reaction_skill,
          .subject = blow_skill, .amount = 1.0f},
         {.owner_id = row_id::sealed_by_poison, .kind = passive::sealed_by_condition,
          .subject = blow_skill, .arg_a = condition_id::poison, .arg_b = 0}});
    world.files.add_table(u"btUnit", units);
    world.files.add_table(u"btPassive", passives);

    std::vector<info::skillinf_t> skills;
    info::skillinf_t blow = info::skillinf_t::built_in(info::action_type::attack);
    blow.id = blow_skill;
    blow.attack = {};
    blow.attack.physical = true;
    blow.affects_opponents = true;
    skills.push_back(blow);
    skills.push_back(blow);
    skills.back().id = skill_id::jab;
    // Cure, then the further rows: first the one that goes before all, then by their numbers.
    skills.push_back(sleep_row(skill_id::layered_rows));
    skills.back().sequence = 5;
    skills.push_back(cure_row(skill_id::layered_rows));
    skills.back().sequence = 1;
    skills.push_back(sleep_row(skill_id::layered_rows));
    skills.back().runs_first = true;
    skills.push_back(sleep_row(skill_id::first_sleep_rows));
    skills.back().runs_first = true;
    world.files.add_table(u"btSkill", skills);
    // A fighter is captured at its first attempt.
    world.files.add_table(u"btCapture",
                          std::vector<info::captureinf_t>{{.id = row_id::fighter,
                                                           .result_id = row_id::fighter,
                                                           .attempt_limit = 1,
                                                           .first_rate = 0.0f,
                                                           .last_rate = 0.0f,
                                                           .full_hp_factor = 1.0f,
                                                           .pinch_factor = 1.0f,
                                                           .auto_rate = 0.0f}});
    info::reset_tables();
}

execution_t ExecutionTest::execute(const unit_ptr& user, const info::skillinf_t& row,
                                   const execution_options_t& options)
{
    use_context_t context = use_context_t::for_skill(row);
    return execute(user, context, options);
}

execution_t ExecutionTest::execute(const unit_ptr& user, use_context_t& context,
                                   const execution_options_t& options)
{
    if (options.context)
        options.context(context);
    execution_t run;
    std::uint8_t use_flags = options.use_flags;
    FLICK_WEAPON flick = FLICK_WEAPON::nothing;
    std::unique_ptr<walk_record_t> walk;
    unit_ptr forced = options.target;
    std::shared_ptr<warping_t> warp;
    const execution_request_t request{.orders = &run.orders,
                                      .action_out = &run.order,
                                      .user = user,
                                      .context = &context,
                                      .flags = &options.flags,
                                      .act_without_targets = options.act_without_targets,
                                      .follow_up_out = &flick,
                                      .use_flags = &use_flags,
                                      .walk_record_out = &walk,
                                      .forced_target = &forced,
                                      .pending_warp = &warp};
    run.result = execute_skill(request);
    return run;
}

info::skillinf_t blow_row()
{
    info::skillinf_t row = effect_row(info::action_type::attack);
    row.id = blow_skill;
    row.attack = {};
    row.attack.physical = true;
    row.element = -1;
    row.reals[0] = 2.0f;
    row.reals[1] = 0.0f;
    row.reals[2] = 1.0f;
    row.range_id = front;
    return row;
}

} // namespace pellmar::battle::logic::testing
