#include "logic_rig.h"

#include "battle/act/look_orders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/player_view.h"
#include "battle/stratum/drawn_floor.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"

namespace pellmar::battle::logic::testing {
namespace {

class PlayerView : public LogicTest {
protected:
    PlayerView()
    {
        // Room 0 covers x 1-3; its doors are the corridor cells (4, 2) and (2, 4).
        EXPECT_TRUE(system->floor.create_model([] {
            return stratum::testing::drawn_floor(
                {"##########", "#000#....#", "#000.....#", "#000#....#", "##########"},
                {{ROGUE::CRogueMap::kEast, {4, 2}}, {ROGUE::CRogueMap::kSouth, {2, 4}}});
        }));
        player = std::make_shared<player_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(support::world::hero), {3, 2},
                                stratum::dir::east, unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
    }

    static stratum::grid_no cell(std::int32_t x, std::int32_t z)
    {
        return stratum::grid_index(x, z);
    }

    void walk(
        horizontal_t to, const std::function<void(bool)>& aura = [](bool) {})
    {
        const stratum::grid_no from = player->cell();
        player->move_to(to);
        track_player_move(*player, player->cell(), from, {3, false}, aura, {});
    }

    player_ptr player;
};

TEST_F(PlayerView, ManhattanDistanceIsMeasuredBetweenCorners)
{
    using stratum::grid_rect_t;
    EXPECT_EQ(area_manhattan_distance(grid_rect_t::square({0, 0}), grid_rect_t::square({3, 4})), 7);
    EXPECT_EQ(area_manhattan_distance(grid_rect_t::square({1, 1}), grid_rect_t::square({0, 0}, 3)),
              2)
        << "the middle of a larger area is not at 0";
    EXPECT_EQ(area_manhattan_distance(grid_rect_t::square({2, 2}), grid_rect_t::square({0, 0}, 3)),
              0);
}

TEST_F(PlayerView, LeavingARoomNotesTheDoorAndTheEnemiesThereRememberTheOthers)
{
    auto guard = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {1, 1},
                            stratum::dir::south, unit_flag::enemy),
        1);
    system->units.insert(guard);
    const stratum::grid_list_t& doors = system->floor->room_doors(0);
    ASSERT_FALSE(doors.empty());

    walk({3, 2});
    EXPECT_EQ(player->get_pc().trail, (cell_memory_t{cell(3, 2)})) << "a refresh in place once";
    walk({4, 2});
    EXPECT_EQ(player->get_pc().exit_cell, cell(4, 2));
    EXPECT_EQ(player->get_pc().trail, (cell_memory_t{cell(4, 2), cell(3, 2)}));
    for (const stratum::grid_no door : guard->get_ai().door_history)
        EXPECT_NE(door, cell(4, 2)) << "the door that the player took is not among them";
    EXPECT_EQ(guard->get_ai().door_history.size(), doors.size() - 1);

    const stratum::grid_no exit = player->get_pc().exit_cell;
    walk({5, 2});
    EXPECT_EQ(player->get_pc().exit_cell, exit) << "corridor to corridor changes nothing";
}

TEST_F(PlayerView, ARepositionedUnitStartsItsTrailAnew)
{
    walk({4, 2});
    player->get_pc().repositioned_turn = system->turn.player;
    walk({5, 2});
    EXPECT_EQ(player->get_pc().trail, (cell_memory_t{cell(5, 2)}));
    EXPECT_EQ(player->get_pc().repositioned_turn, -1);
    EXPECT_EQ(player->get_pc().trail_stamp, system->turn.player);
}

TEST_F(PlayerView, AnAuraChangesOnceWhileNothingElseDoes)
{
    const test_unit_ptr unit = enter(row_id::fighter, {6, 2});
    std::vector<bool> changes;
    const auto note = [&](bool on) { changes.push_back(on); };
    sees_with_passive79(*unit, *unit->log, note);
    EXPECT_TRUE(changes.empty()) << "never had the passive";
    give(*unit, {.kind = info::passive::proximity_aura});
    sees_with_passive79(*unit, *unit->log, note);
    sees_with_passive79(*unit, *unit->log, note);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    system->floor_info.special.bits |= special_content_t::aura;
    sees_with_passive79(*unit, *unit->log, note);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(PlayerView, AnOverriddenPositionComesBack)
{
    const test_unit_ptr unit = enter(row_id::giant, {5, 1});
    {
        const position_override_t moved(*unit, {7, 2});
        EXPECT_EQ(unit->area(), stratum::grid_rect_t::square({7, 2}, 2));
    }
    EXPECT_EQ(unit->area(), stratum::grid_rect_t::square({5, 1}, 2));
}

TEST_F(PlayerView, AnAuraOrderNamesItsUnitAndWhetherItIsAnnounced)
{
    order_list_t orders;
    present_aura_change(orders, *player, true, true);
    present_aura_change(orders, *player, false, false);
    ASSERT_EQ(orders.size(), 2u);
    const auto& shown = dynamic_cast<const act::change_aura_t&>(*orders[0]);
    EXPECT_EQ(std::tuple(shown.unit, shown.aura, shown.on, shown.second),
              std::tuple(player->serial(), 2, true, false));
    EXPECT_TRUE(dynamic_cast<const act::change_aura_t&>(*orders[1]).second);
}

} // namespace
} // namespace pellmar::battle::logic::testing
