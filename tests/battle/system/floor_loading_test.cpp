#include "battle/floor_loading.h"
#include "battle_rig.h"
#include "data/config/entries.h"
#include "data/state/dungeon.h"

#include <cstring>
#include <string_view>

namespace pellmar::battle::testing {
namespace {

using info::floor_kind;
namespace ivalue = data::ivalue;

info::floor_descriptor_t descriptor_now()
{
    return info::floor_descriptor_t::from_word(data::get_ivalue(ivalue::floor_descriptor));
}

class NextFloor : public BattleTest {};

TEST_F(NextFloor, WithoutADescriptorGoesNowhereAndForgetsTheOverride)
{
    data::set_ivalue(ivalue::floor_descriptor, 0);
    data::set_ivalue(ivalue::next_floor, 1003);
    data::dungeon_state_for_change().group_summoned = true;
    data::dungeon_state_for_change().y_summon_count = 1;
    EXPECT_FALSE(btl_next_floor(false, false, false));
    EXPECT_EQ(data::get_ivalue(ivalue::next_floor), 0);
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::first);
    // The once-a-floor summons are allowed again, whatever comes next.
    EXPECT_FALSE(data::dungeon_state().group_summoned);
    EXPECT_EQ(data::dungeon_state().y_summon_count, 0);
}

TEST_F(NextFloor, GoesToTheNextRowOrToTheOverrideOnce)
{
    EXPECT_TRUE(btl_next_floor(false, false, false));
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::second);
    EXPECT_EQ(data::get_ivalue(ivalue::floor_level), 2);

    describe_floor(*info::find_floorinf(floor_ids::first));
    data::set_ivalue(ivalue::next_floor, 1003);
    EXPECT_TRUE(btl_next_floor(false, false, false));
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::third);
    EXPECT_EQ(data::get_ivalue(ivalue::next_floor), 0);
}

TEST_F(NextFloor, OnTheLastFloorChangesNothing)
{
    info::floorinf_t last = floor_row(floor_ids::boss, floor_kind::normal);
    describe_floor(last);
    EXPECT_FALSE(btl_next_floor(false, false, false));
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::boss);
    EXPECT_EQ(data::get_ivalue(ivalue::floor_level), 10);
    EXPECT_EQ(descriptor_now().word(), last.descriptor.word());
}

TEST_F(NextFloor, LeavingANormalFloorLeadsToASpecialOneByChance)
{
    support::set_config(config::entry::special_floor_chance, 1.0);
    EXPECT_TRUE(btl_next_floor(false, true, false));
    EXPECT_EQ(descriptor_now().kind, floor_kind::special);
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::first);
    EXPECT_EQ(data::dungeon_state().branch_floor_id, floor_ids::first);

    describe_floor(*info::find_floorinf(floor_ids::first));
    support::set_config(config::entry::special_floor_chance, 0.0);
    EXPECT_TRUE(btl_next_floor(false, true, false));
    EXPECT_EQ(descriptor_now().kind, floor_kind::normal);
    EXPECT_EQ(data::get_ivalue(ivalue::floor_id), floor_ids::second);

    // The script can ask for one whatever the chance.
    describe_floor(*info::find_floorinf(floor_ids::first));
    data::set_ivalue(ivalue::special_floor, 1);
    EXPECT_TRUE(btl_next_floor(false, true, false));
    EXPECT_EQ(descriptor_now().kind, floor_kind::special);
}

TEST_F(NextFloor, KindsThatStandInForAnotherTurnIntoIt)
{
    struct case_t {
        floor_kind from;
        bool keep_antechamber;
        floor_kind to;
        std::int32_t floor_id; ///< Where the party is afterwards.
    };
    const case_t cases[] = {
        {floor_kind::antechamber, false, floor_kind::boss, floor_ids::first},
        {floor_kind::antechamber, true, floor_kind::normal, floor_ids::second},
        {floor_kind::detour, false, floor_kind::normal, floor_ids::first},
    };
    for (const case_t& c : cases) {
        describe_floor(floor_row(floor_ids::first, c.from));
        data::set_ivalue(ivalue::special_floor, 1);
        EXPECT_TRUE(btl_next_floor(c.keep_antechamber, false, false));
        EXPECT_EQ(descriptor_now().kind, c.to) << static_cast<int>(c.from);
        EXPECT_EQ(data::get_ivalue(ivalue::floor_id), c.floor_id);
        EXPECT_EQ(data::get_ivalue(ivalue::special_floor), 0);
    }
    EXPECT_TRUE(btl_next_floor(false, false, true));
    EXPECT_EQ(descriptor_now().kind, floor_kind::detour);
}

TEST_F(NextFloor, ABossFloorHasAnAntechamberOutsideTheMazes)
{
    EXPECT_TRUE(apply_floor_row(floor_row(floor_ids::boss, floor_kind::boss)));
    EXPECT_EQ(descriptor_now().kind, floor_kind::antechamber);
    EXPECT_TRUE(descriptor_now().before_boss);

    data::set_special_dungeon(data::dungeon_kind::maze, 1, 1, false);
    EXPECT_TRUE(apply_floor_row(floor_row(floor_ids::boss, floor_kind::boss)));
    EXPECT_EQ(descriptor_now().kind, floor_kind::boss);
    EXPECT_FALSE(descriptor_now().before_boss);
}

class FloorLoading : public BattleTest {
protected:
    system_t& system = start_battle();
};

TEST_F(FloorLoading, RecordsTheFloorOnlyWhenItStands)
{
    ASSERT_TRUE(btl_load_stratum(system));
    ASSERT_TRUE(system.floor);
    EXPECT_GE(system.floor->room_count(), 1);
    ASSERT_TRUE(system.floor_info.reference);
    const stratum_ref_t loaded = *system.floor_info.reference;
    EXPECT_EQ(loaded.type, stratum_ref_t::type_t::generated);
    EXPECT_EQ(loaded.rank, room_rank);
    EXPECT_EQ(loaded.version, 2);

    // A floor is built once: a second load is refused, and a save still names the first.
    describe_floor(floor_row(floor_ids::second, floor_kind::antechamber));
    EXPECT_FALSE(btl_load_stratum(system));
    EXPECT_FALSE(load_fixed_stratum(system, 7, 7, "OTHER", 1));
    // The plain size is the floor's asked for, whether it stood or not.
    EXPECT_EQ(system.floor_info.plain_width, 7);
    EXPECT_EQ(system.floor_info.plain_depth, 7);
    EXPECT_FALSE(btl_load_raw_stratum(system, 0, room_rank, "OTHER", 1));
    EXPECT_EQ(system.floor_info.plain_width, 0) << "a generated floor starts with none";
    ASSERT_TRUE(system.floor_info.reference);
    EXPECT_EQ(system.floor_info.reference->type, stratum_ref_t::type_t::generated);
    EXPECT_EQ(system.floor_info.reference->name, loaded.name);
}

TEST_F(FloorLoading, WithoutARowLoadsNothing)
{
    data::set_ivalue(ivalue::floor_id, 999);
    EXPECT_FALSE(btl_load_stratum(system));
    EXPECT_FALSE(system.floor);
    EXPECT_FALSE(system.floor_info.reference);
}

TEST_F(FloorLoading, AnAntechamberIsOneRoomOfTheConfiguredSize)
{
    support::set_config(config::entry::antechamber_width, 11);
    describe_floor(floor_row(floor_ids::second, floor_kind::antechamber));
    ASSERT_TRUE(btl_load_stratum(system));
    EXPECT_EQ(system.floor->room_count(), 1);
    ASSERT_TRUE(system.floor_info.reference);
    EXPECT_EQ(system.floor_info.reference->type, stratum_ref_t::type_t::fixed);
    EXPECT_EQ(system.floor_info.reference->x, 11);
    EXPECT_EQ(system.floor_info.reference->z, 9);
    EXPECT_EQ(system.floor_info.plain_width, 11);
}

/// A battle on one floor whose row names its field, and that field's terrain row.
class TerrainTest : public BattleTest {
protected:
    void lay(const stratum::fieldinf_t& terrain, info::floorinf_t floor, std::string_view field)
    {
        world.files.add_table<stratum::fieldinf_t>(u"btField", {terrain});
        std::memcpy(floor.field_name, field.data(), field.size());
        world.files.add_table<info::floorinf_t>(u"btFloor", {floor});
        info::reset_tables();
        describe_floor(floor);
    }

    system_t& system = start_battle();
};

class TerrainFloors : public TerrainTest {
protected:
    TerrainFloors()
    {
        stratum::fieldinf_t terrain{.id = 7};
        std::memcpy(terrain.name.data(), "CAVE", 4);
        terrain.special_chance_2 = 1.0f;
        terrain.size_mask = 0x11;
        lay(terrain, floor_row(floor_ids::boss, floor_kind::boss, 0, 0), "CAVE");
    }
};

TEST_F(TerrainFloors, ABossFloorTakesTheSizeOfItsLastSizeBit)
{
    support::set_config(237, 13);
    support::set_config(238, 12);
    support::set_config(245, 15);
    ASSERT_TRUE(btl_load_stratum(system));
    ASSERT_TRUE(system.floor_info.reference);
    EXPECT_EQ(system.floor_info.reference->x, 15);
    EXPECT_EQ(system.floor_info.reference->z, 12) << "an empty entry keeps the size before it";
}

TEST_F(TerrainFloors, SpecialContentComesTheFirstTimeAndIsMarkedSeen)
{
    ASSERT_TRUE(btl_load_stratum(system));
    EXPECT_EQ(system.floor_info.special.bits,
              2u | special_content_t::first_time | special_content_t::famine);
    EXPECT_EQ(data::get_ivalue(ivalue::seen_special_contents), 1 << 2);

    // A load that is refused still settles what the floor would have had.
    EXPECT_FALSE(btl_load_stratum(system));
    EXPECT_EQ(system.floor_info.special.bits, 2u | special_content_t::famine);
}

/// A field known by its full name, its folder and its file.
stratum::fieldinf_t cave_in_full()
{
    stratum::fieldinf_t terrain{.id = 9};
    std::memcpy(terrain.name.data(), "CAVE\\CAVE", 9);
    terrain.field_flags = stratum::fieldinf_t::running_flag;
    return terrain;
}

TEST_F(TerrainTest, AFloorTakesTheFlagsOfTheFieldThatItsRowNamesInFull)
{
    lay(cave_in_full(), floor_row(floor_ids::first, floor_kind::normal), "cave\\cave");
    ASSERT_TRUE(btl_load_stratum(system));
    EXPECT_TRUE(system.floor_info.special.has(special_content_t::aura));
}

TEST_F(TerrainTest, AFloorNamingItsFieldByTheFolderAloneHasTheDefaultField)
{
    lay(cave_in_full(), floor_row(floor_ids::first, floor_kind::normal), "cave");
    ASSERT_TRUE(btl_load_stratum(system));
    EXPECT_FALSE(system.floor_info.special.has(special_content_t::aura));
}

} // namespace
} // namespace pellmar::battle::testing
