#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/party_moves.h"
#include "battle/logic/log_record.h"
#include "battle/unit/hug.h"
#include "data/state/dungeon.h"

#include <numbers>

namespace pellmar::battle::logic::testing {

namespace {

using info::action_type;

/// The mode that sends the companions back to their stands.
constexpr std::int32_t stand_mode = 0x220000FB;

class PartyMovesTest : public ActionTest {
protected:
    ~PartyMovesTest() override
    {
        data::dungeon_state_for_change().companion_stands.clear();
        data::dungeon_state_for_change().repositioned = false;
    }

    static info::skillinf_t stand_row()
    {
        info::skillinf_t r = effect_row(action_type::repos_valet);
        r.params[0] = stand_mode;
        return r;
    }

    static void remember_stand(horizontal_t cell, stratum::dir_t dir)
    {
        data::dungeon_state_for_change().companion_stands[row_id::slime] = {
            stratum::grid_index(cell), dir};
    }
};

TEST_F(PartyMovesTest, ARetreatIsKeptUntilThePresentationLetsGo)
{
    const auto player = add_player({2, 2});
    use_t use(player, effect_row(action_type::retreat));
    use.run();
    ASSERT_EQ(system->queues.keep_alive.size(), 1u);
    ASSERT_EQ(use.presentation.suborders.size(), 1u);
    const auto* discard =
        dynamic_cast<const act::discard_object_t<7>*>(use.presentation.suborders[0].get());
    ASSERT_NE(discard, nullptr);
    EXPECT_EQ(discard->object, system->queues.keep_alive[0]);
}

TEST_F(PartyMovesTest, CompanionsGoBackToTheirStands)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({3, 3});
    remember_stand({5, 3}, stratum::dir::east);
    use_t use(player, stand_row());
    use.target(companion);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(companion->position(), (horizontal_t{5, 3}));
    EXPECT_EQ(companion->dir, stratum::dir::east);
    EXPECT_EQ(use.subject(*companion).dir, stratum::dir::east);
    EXPECT_EQ(use.subject(*companion).shown_area, companion->area());
    EXPECT_EQ(companion->get_logic_log().repositioned_turn, system->turn.player);
    EXPECT_TRUE(data::dungeon_state().repositioned);
}

TEST_F(PartyMovesTest, TheFormationIsWorkedOutWithoutMovingAnybody)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({3, 3});
    add_enemy({5, 3});
    remember_stand({5, 3}, stratum::dir::east);
    placements_t placements;
    EXPECT_TRUE(repos_valet_t::arrange(placements, *player, stand_row()));
    EXPECT_EQ(companion->position(), (horizontal_t{3, 3}));
    // The stand is taken: the search round it begins the way the stand faced.
    ASSERT_EQ(placements.count(companion->serial()), 1u);
    const horizontal_t cell = placements[companion->serial()].cell;
    EXPECT_NE(cell, (horizontal_t{5, 3}));
    EXPECT_EQ(std::max(std::abs(cell.x - 5), std::abs(cell.z - 3)), 1);
}

TEST_F(PartyMovesTest, HeldAndFallenCompanionsStay)
{
    const auto player = add_player({2, 2});
    const auto held = add_companion({3, 3});
    const auto enemy = add_enemy({3, 4});
    unit::hug_link(*held, *enemy);
    remember_stand({6, 3}, stratum::dir::east);
    placements_t placements;
    repos_valet_t::arrange(placements, *player, stand_row());
    ASSERT_EQ(placements.count(held->serial()), 1u);
    EXPECT_EQ(placements[held->serial()].cell, (horizontal_t{3, 3}));

    unit::break_hold(*held);
    held->set_hp(0.0);
    placements.clear();
    repos_valet_t::arrange(placements, *player, stand_row());
    EXPECT_TRUE(placements.empty());

    system->units.erase(player->serial());
    system->set_active_player(nullptr);
    use_t use(enemy, stand_row());
    use.action = make_action(use.args());
    EXPECT_FALSE(dynamic_cast<has_global_before_compute_t&>(*use.action).before_compute(use.targets));
}

TEST_F(PartyMovesTest, FormationCellsBehindThePlayerComeFirst)
{
    const horizontal_t player{4, 4};
    // The player faces north: straight behind is south.
    EXPECT_EQ(repos_valet_t::relative_direction(player, stratum::dir::north, {4, 5}), 0);
    EXPECT_EQ(repos_valet_t::relative_direction(player, stratum::dir::north, {4, 3}), 4);
    const float north = 0.0f;
    EXPECT_TRUE(repos_valet_t::formation_order(player, north, {4, 3}, {2, 4}));
    EXPECT_TRUE(repos_valet_t::formation_order(player, north, {4, 3}, {5, 3}));
    EXPECT_FALSE(repos_valet_t::formation_order(player, north, {5, 3}, {4, 3}));
    // Alike in both: the one turned anticlockwise from the other goes first.
    EXPECT_TRUE(repos_valet_t::formation_order(player, north, {3, 3}, {5, 3}));
    EXPECT_FALSE(repos_valet_t::formation_order(player, north, {5, 3}, {3, 3}));
}

TEST_F(PartyMovesTest, InFormationTheCompanionsTakeTheRangesCellsAroundThePlayer)
{
    const auto player = add_player({4, 3});
    player->dir = stratum::dir::north;
    const auto first = add_companion({7, 1});
    const auto second = add_companion({7, 5});
    info::skillinf_t r = effect_row(action_type::repos_valet);
    r.range_id = 0x22000010; // the eight cells around
    r.params[0] = 0;
    use_t use(player, r);
    use.target(first);
    use.target(second);
    use.run();
    for (const auto& companion : {first, second}) {
        EXPECT_EQ(std::max(std::abs(companion->position().x - 4),
                           std::abs(companion->position().z - 3)),
                  1);
        // Facing north, the formation begins at the western column.
        EXPECT_EQ(companion->position().x, 3);
        EXPECT_EQ(companion->dir, stratum::dir::north);
    }
    EXPECT_NE(first->position(), second->position());
    // The first formation remembers where the companions stood before it.
    const auto& stands = data::dungeon_state().companion_stands;
    ASSERT_EQ(stands.count(row_id::slime), 1u);
}

TEST_F(PartyMovesTest, CompanionsBeyondTheCellsKeepTheirPlacesAndTheStandsAreKept)
{
    const auto player = add_player({4, 3});
    player->dir = stratum::dir::north;
    const auto first = add_companion({7, 1});
    const auto second = add_companion({7, 5});
    info::skillinf_t r = effect_row(action_type::repos_valet);
    r.range_id = 0x22000001; // the cell ahead
    r.params[0] = 0;
    r.params[1] = 0;
    use_t use(player, r);
    use.target(first);
    use.target(second);
    use.run();
    EXPECT_EQ(first->position(), (horizontal_t{4, 2}));
    EXPECT_EQ(second->position(), (horizontal_t{7, 5}));
    const auto stands = data::dungeon_state().companion_stands;
    ASSERT_EQ(stands.count(row_id::slime), 1u);
    EXPECT_EQ(stands.at(row_id::slime).cell, stratum::grid_index(horizontal_t{7, 1}));

    use_t again(player, r);
    again.target(first);
    again.run();
    EXPECT_EQ(data::dungeon_state().companion_stands.at(row_id::slime).cell,
              stratum::grid_index(horizontal_t{7, 1}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
