#include "kinds_rig.h"

#include "battle/logic/party_gauges.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/chain.h"
#include "battle/unit/passive_queries.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::kinds_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PartyUnitTest : public KindsTest {
protected:
    void wear_sword()
    {
        data::item_t sword;
        sword.id = row_id::sword;
        sword.info = info::find_unitinf(row_id::sword);
        sword.flags = data::item_flag::equipment;
        sword.wearer = row_id::hero;
        data::party_items_for_change().items.push_back(sword);
        data::bump_revision();
    }
};

using UnfallingPartyTest = UnfallingKindsTest;

TEST_F(PartyUnitTest, ThePlayerKeepsItsLevelInTheGameData)
{
    const player_ptr player = add_player({4, 2});
    EXPECT_EQ(player->level_cap(), 5); // as the small world configures it

    EXPECT_EQ(player->add_exp(0).kind, info::level_change::none);
    EXPECT_EQ(data::player_record().exp, 0);

    EXPECT_EQ(player->add_exp(35).kind, info::level_change::new_best);
    EXPECT_EQ(player->level(), 3);
    EXPECT_EQ(player->max_hp(), 40);

    EXPECT_EQ(player->add_exp(-1000).kind, info::level_change::fell);
    EXPECT_EQ(data::player_record().exp, 0);
    EXPECT_EQ(player->level(), 1);
    EXPECT_EQ(player->highest_level(), 3);

    EXPECT_EQ(player->set_party_level(4).kind, info::level_change::new_best);
    EXPECT_EQ(data::player_record().exp, 60);
    EXPECT_EQ(player->set_level(2).kind, info::level_change::none);
    EXPECT_EQ(player->level(), 4);
}

TEST_F(PartyUnitTest, ThePlayersHitPointsAreTheParty)
{
    const player_ptr player = add_player({4, 2});
    data::status_for_change().hp = 12;
    EXPECT_EQ(player->hp(), 12);
    EXPECT_FALSE(player->set_hp(0.0));
    EXPECT_EQ(data::status().hp, 0.0);

    // Bonuses to statistics that do not exist are ignored; what the dungeon adds to the
    // maximum comes on top of the passives.
    EXPECT_THAT(player->total_stats(), ElementsAre(20, 8, 2, 3));
    data::dungeon_state_for_change().vital_bonus = 7;
    player->drop_caches();
    EXPECT_THAT(player->total_stats(), ElementsAre(27, 8, 2, 3));
}

TEST_F(UnfallingPartyTest, ThePartyCannotFall)
{
    const player_ptr player = add_player({4, 2});
    player->set_hp(0.0);
    EXPECT_EQ(data::status().hp, 1.0);
    player->set_hp(0.5);
    EXPECT_EQ(data::status().hp, 1.0);
}

TEST_F(PartyUnitTest, TheWeaponThatIsWornDecidesTheRangeOfTheAttack)
{
    const player_ptr player = add_player({4, 2});
    // Unarmed, the first pattern (anything but the sword) matches.
    EXPECT_EQ(player->basic_attack().key.id, weapon_range::no_sword);
    EXPECT_TRUE(player->basic_attack().by_weapon);
    EXPECT_EQ(player->basic_attack().area_id, logic::range_id::whole);
    EXPECT_TRUE(player->has_weapon());
    EXPECT_EQ(player->effective_race_id(), 0);

    wear_sword();
    EXPECT_EQ(player->basic_attack().key.id, weapon_range::sword);
    EXPECT_EQ(player->effective_race_id(), 2);

    // Once no weapon is known to apply, the attack band's skill answers.
    data::status().derived.weapon_skill = logic::range_id::basic_attack;
    EXPECT_FALSE(player->has_weapon());
    EXPECT_EQ(player->basic_attack().key.id, 0x22000020);
    EXPECT_FALSE(player->basic_attack().by_weapon);
}

TEST_F(PartyUnitTest, WhatThePassivesShowAndSeeIsWorkedOutOnce)
{
    const player_ptr player = add_player({4, 2});
    EXPECT_EQ(player->detection_mask(), hero_detection);
    EXPECT_EQ(data::status().derived.detection_mask, static_cast<std::int32_t>(hero_detection));
    data::status().derived.detection_mask = 0;
    EXPECT_EQ(player->detection_mask(), 0u);

    EXPECT_EQ(player->sight(), (sight_t{2, false}));
    system->general.last_sight = 4;
    EXPECT_EQ(player->sight().range, 2); // still the one it knew
    data::bump_revision();
    EXPECT_EQ(player->sight().range, 4);
}

TEST_F(PartyUnitTest, AnExtraTurnLastsOnlyWhileThePlayerIsFast)
{
    const player_ptr player = add_player({4, 2});
    EXPECT_FALSE(player->alternate_turn());
    player->get_pc().extra_turn = true;
    EXPECT_FALSE(player->alternate_turn()) << "not fast: the turn is forgotten";
    EXPECT_FALSE(player->get_pc().extra_turn);

    player->conditions_for_change().add(*info::find_conditioninf(hasted), 3);
    player->drop_caches();
    ASSERT_TRUE(player->has_passive(info::passive::fast));
    player->get_pc().extra_turn = true;
    EXPECT_TRUE(player->alternate_turn());
    EXPECT_TRUE(player->alternate_turn());
}

TEST_F(PartyUnitTest, OnAFloorOfFamineThePlayerBearsItsBadge)
{
    const player_ptr player = add_player({4, 2});
    const bogey_ptr bogey = make_bogey({3, 1});
    EXPECT_THAT(badge_ids(*player), IsEmpty());
    system->floor_info.special.bits |= special_content_t::famine;
    EXPECT_THAT(badge_ids(*player), ElementsAre(condition_id::famine));
    EXPECT_THAT(badge_ids(*bogey), IsEmpty());
}

TEST_F(PartyUnitTest, TheBogeySharesThePartyButChangesNothingOfIt)
{
    const player_ptr player = add_player({4, 2});
    const bogey_ptr bogey = make_bogey({3, 1});
    data::status_for_change().hp = 15;
    EXPECT_EQ(bogey->hp(), 15);
    EXPECT_FALSE(bogey->set_hp(3));
    EXPECT_EQ(data::status().hp, 15);

    player->set_party_level(3);
    EXPECT_EQ(bogey->level(), 3);
    EXPECT_EQ(bogey->level_cap(), 5);
    EXPECT_EQ(bogey->add_exp(50).kind, info::level_change::none);
    EXPECT_EQ(bogey->set_level(1).kind, info::level_change::none);

    // It wears the player's equipment, but keeps its own note of the weapon.
    EXPECT_EQ(bogey->basic_attack().key.id, weapon_range::no_sword);
    wear_sword();
    EXPECT_EQ(bogey->basic_attack().key.id, weapon_range::no_sword);
    EXPECT_EQ(player->basic_attack().key.id, weapon_range::sword);
    EXPECT_EQ(bogey->effective_race_id(), 2);

    EXPECT_FALSE(bogey->watch.enabled);
    EXPECT_FALSE(bogey->advance_conditions().changed);
}

TEST_F(PartyUnitTest, TheLineBreaksWhereItsMembersStandApart)
{
    const player_ptr player = add_player({3, 1});
    const valet_ptr first = add_companion(row_id::slime, {4, 2}, {0});
    const valet_ptr second = add_companion(row_id::pup, {5, 3}, {1});
    const valet_ptr far = add_companion(row_id::fighter, {9, 1}, {2});
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 1});

    const chain_run_t run = chain_run(*first);
    EXPECT_THAT(run.units, ElementsAre(player, first, second));
    EXPECT_EQ(run.index, 1);

    const chain_run_t alone = chain_run(*far);
    EXPECT_THAT(alone.units, ElementsAre(far));
    EXPECT_EQ(alone.index, 0);

    EXPECT_THAT(chain_run(*enemy).units, IsEmpty());
    EXPECT_EQ(chain_run(*enemy).index, -1);

    // The fallen do not stand in the line.
    second->set_hp(0);
    EXPECT_THAT(chain_run(*player).units, ElementsAre(player, first));
}

TEST_F(PartyUnitTest, TheGaugesClampWhatIsStored)
{
    data::set_ivalue(data::ivalue::mp_max, 30);
    logic::set_party_mp(50);
    EXPECT_EQ(logic::party_mp_raw(), 50);
    EXPECT_EQ(logic::party_mp(), 30);
    EXPECT_EQ(logic::clamp_to_party_mp(10), 10);
    EXPECT_EQ(logic::clamp_to_party_mp(60), 50);
    logic::set_party_mp(-4);
    EXPECT_EQ(logic::clamp_to_party_mp(10), 0);

    logic::set_party_dp(2.5f);
    EXPECT_EQ(logic::party_dp_raw(), 2.5f);
    EXPECT_EQ(logic::clamp_to_party_dp(1.0f), 1.0f);
    EXPECT_EQ(logic::clamp_to_party_dp(9.0f), 2.5f);

    data::set_party_hunger(7);
    EXPECT_EQ(logic::party_hunger_raw(), 7);
    EXPECT_EQ(logic::clamp_to_party_hunger(3), 3);

    const player_ptr player = add_player({4, 2});
    const logic::party_limits_t limits = logic::party_limits(*player);
    EXPECT_EQ(limits.hp, 20);
    EXPECT_EQ(limits.mp, 30);
    EXPECT_EQ(limits.dp, logic::party_dp_max());
}

TEST_F(PartyUnitTest, OnlyWatchfulUnitsEnterTheWatchList)
{
    const enemy_ptr fighter = add_enemy(row_id::fighter, {4, 2});
    order_list_t orders;
    EXPECT_EQ(fighter->reaction_step(orders, true, nullptr), 0);
    fighter->register_watch();
    EXPECT_THAT(system->sighting.watchers, IsEmpty());

    fighter->watch.enabled = true;
    fighter->watch.registered = false;
    fighter->register_watch();
    fighter->register_watch();
    ASSERT_EQ(system->sighting.watchers.size(), 1u);
    EXPECT_EQ(system->sighting.watchers.front().lock(), fighter);
    EXPECT_THAT(orders, IsEmpty());
}

} // namespace
} // namespace pellmar::battle::unit::kinds_testing
