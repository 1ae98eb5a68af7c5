#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/youkon.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::data;
using namespace support;
using info::passive;
using testing::ElementsAre;
using testing::IsEmpty;

condition_table_t with(std::initializer_list<std::int32_t> ids, double turns)
{
    condition_table_t table;
    for (const std::int32_t id : ids)
        table.add(*info::find_conditioninf(id), turns);
    return table;
}

/// How many ticks it takes until nothing is left.
int ticks_to_end(condition_table_t table, const condition_tick_t& tick)
{
    int ticks = 0;
    for (; !table.empty() && ticks < 99; ++ticks)
        table.advance(tick);
    return ticks;
}

class Passives : public testing::Test {
    small_world_t world_;
};

TEST_F(Passives, AConditionGivenTwiceKeepsTheLongerDuration)
{
    condition_table_t table = with({condition_id::sleep, condition_id::poison}, 5);
    const condition_change_t change = table.add(*info::find_conditioninf(condition_id::poison), 2);
    EXPECT_THAT(change.ids_before, ElementsAre(condition_id::poison, condition_id::sleep));
    EXPECT_THAT(table.entries(),
                testing::AllOf(testing::SizeIs(3),
                               testing::Each(testing::Field(&condition_entry_t::turns, 5))));
    EXPECT_FALSE(table.add(*info::find_conditioninf(condition_id::rust), 2).changed);

    EXPECT_EQ(table.remove_curable().ids_before, change.ids_before);
    EXPECT_THAT(table.ids(), ElementsAre(condition_id::sleep));
    EXPECT_FALSE(table.remove(condition_id::poison).changed);
}

TEST_F(Passives, ConditionsRunDownAtTheirOwnSpeed)
{
    const info::passiveinf_t quick{.subject = condition_id::poison, .amount = 0.5f};
    EXPECT_EQ(ticks_to_end(with({condition_id::poison}, 3), {}), 4);
    EXPECT_EQ(ticks_to_end(with({condition_id::poison}, 3), {.halved = true}), 7);
    EXPECT_EQ(ticks_to_end(with({condition_id::sleep}, 3), {.halved = true}), 4);
    EXPECT_EQ(ticks_to_end(with({condition_id::poison}, 3), {.speeds = {{&quick, 2}}}), 2);
    EXPECT_EQ(ticks_to_end(with({condition_id::mutant}, 3), {.frozen = true}), 99);
    EXPECT_EQ(ticks_to_end(with({condition_id::guest}, 3), {}), 99);

    std::vector<std::int32_t> reported;
    with({condition_id::mutant, condition_id::poison}, 0).advance({}, &reported);
    EXPECT_THAT(reported, ElementsAre(condition_id::mutant));
}

TEST_F(Passives, ACompanionTakesOverOnlyWhatItCanHave)
{
    condition_table_t from =
        with({condition_id::poison, condition_id::sleep, condition_id::mutant}, 3);
    condition_table_t to;
    EXPECT_THAT(from.move_transferable(to, true).to_before, IsEmpty());
    EXPECT_THAT(to.ids(), ElementsAre(condition_id::poison));
    EXPECT_FALSE(from.move_transferable(to, true).moved);
    EXPECT_TRUE(from.move_transferable(to, false).moved);
    EXPECT_THAT(from.ids(), ElementsAre(condition_id::mutant));
}

TEST_F(Passives, AWalkCountsEverySourceAndSurvivesChanges)
{
    passive_table_t own;
    own.add_rows_of(condition_id::poison);
    own.add_all(passive_table_t(own));
    condition_table_t conditions = with({condition_id::poison}, 3);
    const passive_sources_t sources{&own, &conditions, &own};
    EXPECT_THAT(collect_unit_effects(passive::hp_per_turn, sources),
                ElementsAre(testing::Pair(testing::_, 5)));

    int visits = 0;
    EXPECT_FALSE(has_unit_effect(passive::hp_per_turn, sources, [&](const info::passiveinf_t&) {
        conditions.clear();
        return ++visits < 0;
    }));
    EXPECT_EQ(visits, 5);
}

TEST_F(Passives, ThePartysTableFollowsItsEquipmentAndStatus)
{
    const auto has = [](passive kind) {
        return has_unit_effect(kind, {party_passive_table().get()});
    };
    set_ivalue(ivalue::active_player, world::hero);
    item_t sword(*info::find_unitinf(world::sword));
    sword.add_append(append_id::keen);
    party_items_for_change().add(sword);
    EXPECT_FALSE(has(passive::strong_hit));

    party_items_for_change().equip(0, world::hero);
    EXPECT_TRUE(has(passive::strong_hit));
    set_ivalue(ivalue::active_player, world::friend_);
    EXPECT_FALSE(has(passive::strong_hit));

    status_for_change().conditions = with({condition_id::sleep}, 1);
    EXPECT_TRUE(has(passive::incapacitated));
}

TEST_F(Passives, AValetGainsFromRanksAndEachPointOfYoukon)
{
    add_valet(world::slime);
    set_valet_youkon(world::slime, 2, 2);
    EXPECT_EQ(apply_valet_passives({20, 5, 2, 3}, *info::find_unitinf(world::slime),
                                   info::expand_record_list(world::slime, 1, 1)),
              (info::stats_t{30, 5, 5, 3}));
}

} // namespace
