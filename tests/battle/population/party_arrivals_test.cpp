// Companions who come to the player's side, and the partner who waits there.

#include "battle/companion_creation.h"
#include "battle/interface/interface.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_record.h"
#include "battle/setup_steps.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/ids.h"
#include "data/info/passive_row.h"
#include "data/state/party.h"
#include "data/valet/valets.h"
#include "population_rig.h"

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

class PartyArrivals : public PopulationTest {};

TEST_F(PartyArrivals, APartnerWaitsOnceAndNeedsAPlayerAndARow)
{
    system_t& system = start_on_floor();
    EXPECT_FALSE(make_pending_companion(system, world::friend_, true, nullptr, 0))
        << "no active player";
    const player_ptr player = place_player(system);
    EXPECT_FALSE(make_pending_companion(system, 99999, true, nullptr, 0));

    const pending_companion_t first =
        make_pending_companion(system, world::friend_, true, nullptr, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(system.counterpart, first.companion);
    EXPECT_TRUE(first.companion->is_bogey());
    EXPECT_EQ(first.companion->position(), player->position());
    EXPECT_EQ(system.units.by_serial(first.companion->serial()), nullptr)
        << "it is not among the units until it is taken in";
    EXPECT_FALSE(make_pending_companion(system, world::friend_, true, nullptr, 0));
}

TEST_F(PartyArrivals, ACompanionComesBesideThePlayerOnce)
{
    system_t& system = start_on_floor();
    EXPECT_EQ(spawn_companion(system, world::slime, 0, {5, 5}, 0).companion, nullptr);
    const player_ptr player = place_player(system);
    player->dir = 0;
    const spawned_companion_t made =
        spawn_companion(system, world::slime, 0, player->position(), 0);
    ASSERT_NE(made.companion, nullptr);
    EXPECT_NE(made.chain, nullptr);
    EXPECT_EQ(made.companion->dir, 2) << "a quarter turn from the player";
    EXPECT_FALSE(made.companion->area().overlaps(player->area()));
    const horizontal_t offset = made.companion->position() - player->position();
    EXPECT_LE(std::max(std::abs(offset.x), std::abs(offset.z)), 1);
    EXPECT_EQ(system.units.by_serial(made.companion->serial()), made.companion);
    EXPECT_EQ(system.companions.find_unit(world::slime, false), made.companion);

    EXPECT_EQ(made.companion->get_ai().leader_cell, player->cell())
        << "it knows where the player stands before it has taken a step";

    EXPECT_FALSE(can_spawn_companion(system, world::slime));
    EXPECT_EQ(spawn_companion(system, world::slime, 0, player->position(), 0).companion, nullptr);
}

TEST_F(PartyArrivals, ThePartnerOfTheTwoWhoTakeTurnsChangesWithThePlayer)
{
    system_t& system = start_on_floor();
    const player_ptr hero = place_player(system);
    ASSERT_TRUE(make_pending_companion(system, world::friend_, true, nullptr, 0));
    const bogey_ptr waiting = system.counterpart;

    // The friend steps in as the player: the hero, whom she had waited beside, joins the party.
    for (const std::int32_t mode : {spawn_mode::play, spawn_mode::sequenced}) {
        SCOPED_TRACE(mode);
        system.counterpart = waiting;
        const spawned_player_t change =
            spawn_player(system, world::friend_, hero->position(), hero->dir, mode);
        ASSERT_NE(change.player, nullptr);
        EXPECT_EQ(static_cast<bool>(change.sequence), mode == spawn_mode::sequenced);
        EXPECT_EQ(system.counterpart, nullptr);
        const valet_ptr joined = system.companions.find_unit(world::hero, false);
        ASSERT_NE(joined, nullptr);
        EXPECT_EQ(system.units.by_serial(joined->serial()), joined);
        system.units.erase(joined->serial());
    }

    // A partner who is neither of the two only goes.
    ASSERT_TRUE(make_pending_companion(system, world::slime, true, nullptr, 0));
    spawn_player(system, world::hero, hero->position(), hero->dir, spawn_mode::play);
    EXPECT_EQ(system.counterpart, nullptr);
    EXPECT_EQ(system.companions.find_unit(world::friend_, false), nullptr);
    EXPECT_EQ(partner_form(world::slime), 0);
}

TEST_F(PartyArrivals, ThePlayerSeesANewcomerAsSoonAsItsShowIsQueued)
{
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    const auto newcomer = std::make_shared<enemy_unit_t>(
        unit::make_creation(system, *info::find_unitinf(population_ids::hopper),
                            player->position() + horizontal_t{1, 0}, stratum::dir::south,
                            unit_flag::enemy),
        1);
    newcomer->hide_token = std::make_shared<int>(0);
    system.units.insert(newcomer);

    const Interface::node_ptr chain = system.facade().callback([] {});
    const std::size_t queued = chain->collect().size();
    refresh_visibility(system, chain, spawn_mode::play);
    EXPECT_EQ(newcomer->hide_token, nullptr) << "seen before the chain has run";
    EXPECT_GT(chain->collect().size(), queued) << "what changed is shown on the chain";
}

TEST_F(PartyArrivals, TheRadarsMarkersFollowANewLeadersDetectionWithoutAStep)
{
    system_t& system = start_on_floor();
    const player_ptr hero = place_player(system);
    marker_state_t& markers = system.general.markers;
    // What the one who led detected, which the new leader does not.
    constexpr std::uint32_t stale = 0x40000000;
    markers.by_passives = stale;
    markers.refresh_mask();

    const spawned_player_t change =
        spawn_player(system, world::friend_, hero->position(), hero->dir, spawn_mode::play);
    ASSERT_NE(change.player, nullptr);
    ASSERT_NE(change.player->detection_mask(), stale);
    for (int frame = 0; frame < 8; ++frame)
        system.facade().driver_a()->drive();
    EXPECT_EQ(markers.by_passives, change.player->detection_mask());
    EXPECT_EQ(markers.combined & stale, 0u);
}

TEST_F(PartyArrivals, ALeaderWithAPartnerBringsThemOntoANewFloorWhenTheyAreInTheParty)
{
    // What the members teach one another, with both in the party.
    world.files.add_table<info::passiveinf_t>(
        u"btPassive", {{.owner_id = passive_owner::partner, .kind = info::passive::counterpart}});
    data::exist_map_for_change() = {world::hero};
    system_t& alone = start_on_floor();
    ASSERT_TRUE(set_player(alone, world::hero, horizontal_t::none(), -1, 0).made);
    EXPECT_EQ(alone.counterpart, nullptr) << "the partner is not in the party";

    data::exist_map_for_change() = {world::hero, world::friend_};
    system_t& system = start_on_floor();
    const player_setup_t setup = set_player(system, world::hero, horizontal_t::none(), -1, 0);
    ASSERT_TRUE(setup.made);
    ASSERT_NE(system.counterpart, nullptr);
    EXPECT_EQ(system.counterpart->info_id(), world::friend_);
    EXPECT_EQ(system.counterpart->position(), setup.player->position());

    // Whoever leads, the other walks beside them, and each of the two is on the floor once.
    for (const std::int32_t leader : {world::friend_, world::hero}) {
        SCOPED_TRACE(leader);
        const player_ptr before = system.active_player();
        const spawned_player_t change =
            spawn_player(system, leader, before->position(), before->dir, spawn_mode::play);
        ASSERT_NE(change.player, nullptr);
        EXPECT_EQ(system.units.by_serial(before->serial()), nullptr)
            << "the old leader stepped off";
        ASSERT_NE(system.counterpart, nullptr);
        EXPECT_EQ(system.counterpart->info_id(), partner_form(leader));
        int members = 0;
        for (const unit_ptr& unit : system.units)
            members += unit->info_id() == world::hero || unit->info_id() == world::friend_;
        EXPECT_EQ(members, 1) << "only the leader is among the units";
        for (const std::int32_t member : {world::hero, world::friend_})
            EXPECT_FALSE(data::active_valet_set().contains(member))
                << member << " would come to the next floor as a companion too";
    }

    // On the next floor the same, even where the party's record still has the two come along.
    data::set_valet_active(world::hero, true);
    data::set_valet_active(world::friend_, true);
    system_t& next = start_on_floor();
    ASSERT_TRUE(set_player(next, world::hero, horizontal_t::none(), -1, 0).made);
    ASSERT_NE(next.counterpart, nullptr);
    EXPECT_TRUE(next.companions.list().empty());
    EXPECT_FALSE(can_spawn_companion(next, world::hero)) << "the leader";
    EXPECT_FALSE(can_spawn_companion(next, world::friend_)) << "the partner";
    EXPECT_TRUE(data::active_valet_set().empty());
    data::exist_map_for_change().clear();
}

} // namespace
} // namespace pellmar::battle::testing
