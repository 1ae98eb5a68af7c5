// Every kind of unit and floor object on a generated floor: made, placed, found, stored and
// restored, and removed.

#include "battle/floor_loading.h"
#include "battle/logic/placement.h"
#include "battle/occupancy.h"
#include "battle/stratum/floor_queries.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/restore.h"
#include "battle/unit/valet_unit.h"
#include "battle_rig.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"

#include <gmock/gmock.h>

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

tagged_value_t saved(const object_t& object)
{
    binary_writer_t writer;
    writer.begin_object();
    object.store(writer);
    return tagged_value_t::parse(writer.finish());
}

/// The stored form without the serial, which a restored object takes anew.
bytes_t without_serial(const tagged_value_t& saved)
{
    binary_writer_t writer;
    writer.begin_object();
    for (const tagged_member_t& member : saved.members()) {
        if (member.key == "unit")
            continue;
        writer.write_key(member.key);
        writer.write_value(member.value);
    }
    return writer.finish();
}

class FloorPopulation : public BattleTest {
protected:
    FloorPopulation()
    {
        set_seeds();
        EXPECT_TRUE(btl_load_stratum(system));
    }

    static void set_seeds()
    {
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i,
                             static_cast<std::int32_t>(0x1234567 * (i + 1)));
    }

    /// A free place for a thing of `row` near the middle of the first room. Units are placed
    /// as creatures are, so that none stands on another.
    horizontal_t place_for(const info::unitinf_t& row, bool unit)
    {
        const stratum::grid_rect_t room = system.floor->room_rect(0);
        const horizontal_t centre{room.x0 + (room.x1 - room.x0) / 2,
                                  room.z0 + (room.z1 - room.z0) / 2};
        logic::placement_t rules = logic::placement_t::of(system, row);
        if (unit)
            rules.category = info::unit_kind::creature;
        const logic::place_result_t place =
            logic::find_free_place(centre, stratum::dir::south, rules);
        EXPECT_TRUE(place.found) << "no place for " << row.id;
        return place.position;
    }

    template <class Unit, class... Extra>
    std::shared_ptr<Unit> make_unit(std::int32_t id, std::uint32_t flags, Extra... extra)
    {
        const info::unitinf_t& row = *info::find_unitinf(id);
        const auto unit = std::make_shared<Unit>(
            unit::make_creation(system, row, place_for(row, true), stratum::dir::south, flags),
            extra...);
        system.units.insert(unit);
        return unit;
    }

    template <class Lower, class... Extra>
    std::shared_ptr<Lower> make_lower(std::int32_t id, Extra... extra)
    {
        const info::unitinf_t& row = *info::find_unitinf(id);
        const auto object = std::make_shared<Lower>(
            unit::make_creation(system, row, place_for(row, false)), extra...);
        system.lowers.insert(object);
        return object;
    }

    system_t& system = start_battle();
};

TEST_F(FloorPopulation, EveryKindIsMadePlacedFoundStoredAndRemoved)
{
    const player_ptr player = make_unit<player_unit_t>(world::hero, unit_flag::player);
    const enemy_ptr enemy = make_unit<enemy_unit_t>(world::slime, unit_flag::enemy, 2);
    const enemy_ptr big = make_unit<enemy_unit_t>(object_ids::big, unit_flag::enemy, 3);
    const enemy_ptr rock = make_unit<enemy_unit_t>(object_ids::rock, unit_flag::enemy, 1);
    const valet_ptr companion =
        make_unit<valet_unit_t>(world::visitor, unit_flag::companion, follow_key_t{1});
    system.companions.add_to_order(companion);
    const bogey_ptr partner = make_unit<bogey_unit_t>(world::friend_, unit_flag::bogey);
    const auto exit = make_lower<ltrap_t>(object_ids::exit, exit_target::next);
    const auto snare = make_lower<ltrap_t>(object_ids::snare, 0, true, 3);
    const auto zone = make_lower<ltrap_t>(object_ids::zone);
    const auto mark = make_lower<lower_t>(object_ids::mark);
    const auto item =
        make_lower<litem_t>(world::bun, data::item_t(*info::find_unitinf(world::bun)));

    // Placed: each on floor, and no two units on one cell.
    const std::vector<unit_ptr> units = {player, enemy, big, rock, companion, partner};
    for (const unit_ptr& unit : units) {
        EXPECT_TRUE(stratum::area_all_open(*system.floor, unit->area())) << unit->info_id();
        for (const unit_ptr& other : units) {
            if (other != unit) {
                EXPECT_FALSE(unit->area().overlaps(other->area()))
                    << unit->info_id() << " and " << other->info_id();
            }
        }
    }
    EXPECT_EQ(big->size(), 2);

    // Found.
    for (const unit_ptr& unit : units)
        EXPECT_EQ(system.units.by_serial(unit->serial()), unit);
    for (const lower_ptr& object : lower_list_t{exit, snare, zone, mark, item}) {
        EXPECT_EQ(system.lowers.find(object->serial()), object);
        EXPECT_THAT(system.lowers.at(object->cell()), ::testing::Contains(object));
    }
    EXPECT_EQ(system.active_player(), player);
    EXPECT_EQ(system.companions.find_unit(world::visitor, false), companion);
    EXPECT_EQ(find_exit_trap(system).trap, exit);
    EXPECT_THAT(blocking_unit_cells(system), ::testing::ElementsAre(rock->cell()));
    EXPECT_TRUE(rect_has_marker_object(system, zone->area()));

    // Stored and restored to the same state. The partner is not among them: a restored battle
    // makes it anew from the active player.
    for (const unit_ptr& unit : std::vector<unit_ptr>{player, enemy, big, rock, companion}) {
        const tagged_value_t before = saved(*unit);
        const unit_ptr restored = unit::restore_unit(before, system);
        ASSERT_NE(restored, nullptr) << unit->info_id();
        EXPECT_EQ(typeid(*restored), typeid(*unit));
        EXPECT_EQ(restored->area(), unit->area());
        EXPECT_EQ(restored->flags, unit->flags);
        EXPECT_EQ(restored->dir, unit->dir);
        EXPECT_EQ(restored->level(), unit->level());
        EXPECT_EQ(restored->hp(), unit->hp());
        EXPECT_EQ(restored->collect_conditions(), unit->collect_conditions());
        EXPECT_EQ(without_serial(saved(*restored)), without_serial(before)) << unit->info_id();
    }
    for (const lower_ptr& object : lower_list_t{exit, snare, zone, mark, item}) {
        const lower_ptr restored = unit::restore_lower(saved(*object), system);
        ASSERT_NE(restored, nullptr) << object->info_id();
        EXPECT_EQ(typeid(*restored), typeid(*object));
        EXPECT_EQ(restored->position(), object->position());
        EXPECT_EQ(restored->info_id(), object->info_id());
        EXPECT_EQ(without_serial(saved(*restored)), without_serial(saved(*object)))
            << object->info_id();
    }
    const auto restored_snare =
        std::dynamic_pointer_cast<ltrap_t>(unit::restore_lower(saved(*snare), system));
    ASSERT_NE(restored_snare, nullptr);
    EXPECT_EQ(restored_snare->hidden, true);
    EXPECT_EQ(restored_snare->remain, 3);

    // Removed.
    for (const unit_ptr& unit : units)
        EXPECT_TRUE(system.units.erase(unit->serial()));
    for (const lower_ptr& object : lower_list_t{exit, snare, zone, mark, item})
        EXPECT_TRUE(system.lowers.erase_id(object->serial()));
    EXPECT_TRUE(system.units.empty());
    EXPECT_TRUE(system.lowers.empty());
    system.floor_info.blocking_unit_cells.reset();
    system.floor_info.marker_object_cells.reset();
    EXPECT_TRUE(blocking_unit_cells(system).empty());
    EXPECT_FALSE(rect_has_marker_object(system, zone->area()));
    EXPECT_EQ(find_exit_trap(system).trap, nullptr);
}

} // namespace
} // namespace pellmar::battle::testing
