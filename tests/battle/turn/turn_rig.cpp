#include "turn_rig.h"

#include "battle/logic/logic_rig.h"

namespace pellmar::battle::turn_testing {
namespace {

using namespace pellmar::info;

std::vector<passiveinf_t> passives()
{
    std::vector<passiveinf_t> rows{
        {.owner_id = turn_row::quick_ticker,
         .kind = passive::condition_speed,
         .subject = condition::plain,
         .amount = 1.5f},
        {.owner_id = turn_row::sluggard, .kind = passive::slow},
        {.owner_id = turn_row::lurker, .kind = passive::lurks, .rate = 1.0f},
        {.owner_id = turn_row::shy_lurker, .kind = passive::lurks, .rate = 0.0f},
        {.owner_id = turn_row::hungry, .kind = passive::hunger_rate, .subject = 0, .arg_a = 7},
        {.owner_id = turn_row::darkener, .kind = passive::darkens},
        {.owner_id = turn_row::keeper, .kind = passive::permanent_condition, .subject = condition::kept},
    };
    for (const std::int32_t id :
         {condition::plain, condition::haste, condition::sleep, condition::linked,
          condition::lasting, condition::lurking, condition::growth, condition::stunted,
          condition::kept})
        rows.push_back({.owner_id = id, .kind = passive::condition_mark});
    return rows;
}

std::vector<conditioninf_t> conditions()
{
    conditioninf_t linked{.id = condition::linked};
    linked.follows_player = true;
    conditioninf_t lasting{.id = condition::lasting};
    lasting.never_ticks = true;
    conditioninf_t kept{.id = condition::kept};
    for (auto& by_class : kept.durations)
        for (duration_range_t& range : by_class)
            range = {3, 3};
    return {kept,
            {.id = condition::plain},
            {.id = condition::haste},
            {.id = condition::sleep},
            linked,
            lasting,
            {.id = condition::lurking},
            {.id = condition::growth},
            {.id = condition::stunted}};
}

} // namespace

TurnTest::TurnTest()
{
    world.files.add_table(u"btPassive", passives());
    world.files.add_table(u"btCondition", conditions());
    world.files.add(u"data\\btRange.dat", logic::testing::shared_range_document());
    system->release_nodes();
    system = make_system();
}

void TurnTest::put_on(unit_t& unit, std::int32_t id, double turns)
{
    unit.conditions_for_change().add(*find_conditioninf(id), turns);
}

} // namespace pellmar::battle::turn_testing
