// The reward of a floor: which items, how many, and that it leaves the battle's streams alone.

#include "battle/floor_items.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/interface.h"
#include "battle/logic/skill_use.h"
#include "core/nodes/driver.h"
#include "corex/formats/binary_writer.h"
#include "data/text/text_tables.h"
#include "battle/rewards.h"
#include "battle/unit/lower.h"
#include "data/config/entries.h"
#include "data/info/floor_row.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "population_rig.h"

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

class Rewards : public PopulationTest {
protected:
    std::map<std::int32_t, int> laid(const system_t& system) const
    {
        std::map<std::int32_t, int> counts;
        for (const lower_ptr& object : system.lowers.objects())
            ++counts[object->info_id()];
        return counts;
    }
};

TEST(KotodamaPopupCode, PacksTheNumberAndTheLevel)
{
    struct case_t {
        std::int32_t number, level, code;
    };
    for (const case_t& c : {
             case_t{1234567, 3, 0x08000000 | 1234560 | (3 << 20)},
             case_t{0, 3, 0},                      // no kotodama
             case_t{7, 0, 0},                      // nothing left of the number, no level
             case_t{7, 2, 0x08000000 | (2 << 20)}, // the level alone is enough
             case_t{0x7F000019, 17, 0x08000000 | 20 | (1 << 20)}, // only the low bits count
         })
        EXPECT_EQ(kotodama_popup_code(c.number, c.level), c.code) << c.number << ' ' << c.level;
}

TEST_F(Rewards, AWordGainedIsToldInTheHistoryUnderTheUseThatGainedIt)
{
    constexpr std::int32_t word = 0x08100010;
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
        writer.put_array(std::to_string(word), std::vector<std::string>{"Ember"});
    }
    {
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("211", "a word was learnt");
    }
    world.files.add(u"data\\btText.dat", writer.finish());
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    Interface::cockpit_t& cockpit = system.facade().cockpit();
    const std::size_t before = cockpit.sorted_log_entries().size();

    logic::use_serial = 7;
    btl_popup_kotodama(system, word, true, *player);
    for (int frame = 0; frame < 120; ++frame)
        system.update(1.0 / 60.0);
    const std::vector<Interface::log_entry_t>& entries = cockpit.sorted_log_entries();
    ASSERT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries.back().sort_key, 7u);
}

TEST_F(Rewards, ALonePlayerGetsThreeWeaponsAndOneOfEachSupply)
{
    system_t& system = start_on_floor();
    data::set_ivalue(data::ivalue::party_size, 1);
    const battle_streams_t before = system.streams;
    EXPECT_EQ(btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, false), 0);
    EXPECT_EQ((laid(system)), (std::map<std::int32_t, int>{
                                  {world::sword, 3}, {world::bun, 1}, {world::potion, 1}}));
    EXPECT_EQ(system.streams.item, before.item);
    EXPECT_EQ(system.streams.acquisition, before.acquisition);

    // Round the middle of the first room.
    const stratum::grid_rect_t room = system.floor->room_rect(0);
    for (const lower_ptr& object : system.lowers.objects())
        EXPECT_TRUE(room.grown(2).contains(object->position())) << object->info_id();
}

TEST_F(Rewards, ARewardIsWorthWhatItsOwnFloorGivesAndItsKindIsNoted)
{
    // The floors' items are counted from the boss floor nine floors on, which would refine a
    // sword up to 4; the first floor refines nothing.
    info::difficultyinf_t difficulty{};
    difficulty.item_quality = 100.0f;
    difficulty.item_references[0] = {99, {9, 9, 9, 9}};
    world.files.add_table(u"btDifficulty", std::vector{difficulty});
    info::reset_tables();
    support::set_config(config::entry::found_refine_rate, 0.004);
    describe_floor(*info::find_floorinf(floor_ids::first));
    system_t& system = start_on_floor();
    ASSERT_EQ(reference_floor(system, reference_kind::item)->id, floor_ids::boss);
    data::set_ivalue(data::ivalue::party_size, 1);

    btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, false);
    int swords = 0;
    for (const lower_ptr& object : system.lowers.objects()) {
        const auto* item = object->as<litem_t>();
        ASSERT_NE(item, nullptr);
        if (item->item.id == world::sword) {
            ++swords;
            EXPECT_EQ(item->item.refine, 0);
        }
        EXPECT_FALSE(data::dungeon_mark_once(item->item.id)) << item->item.id << " was noted";
    }
    EXPECT_EQ(swords, 3);
}

TEST_F(Rewards, APartyOfTwoSharesTheWeaponSlotsAndGetsNoSupplies)
{
    system_t& system = start_on_floor();
    data::set_ivalue(data::ivalue::party_size, 2);
    btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, false);
    EXPECT_EQ((laid(system)), (std::map<std::int32_t, int>{{world::sword, 3}}));
}

TEST_F(Rewards, ExcludedRowsAreNeverRewards)
{
    system_t& system = start_on_floor();
    data::set_ivalue(data::ivalue::party_size, 1);
    const bool bun_is_dungeon_only = info::find_unitinf(world::bun)->dungeon_only;
    btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, true);
    EXPECT_EQ(laid(system).contains(world::bun), !bun_is_dungeon_only);
}

TEST_F(Rewards, AnExcludedRowStillTakesItsDrawSoTheRestOfTheRewardIsTheSame)
{
    // The dungeon's key, which never leaves the dungeon and fills no slot, is found at even odds.
    std::vector<info::droppedinf_t> table = usual_drops();
    table.push_back(dropped(world::dungeon_key, info::drop_list::items, 50));
    world.files.add_table(utf8_to_wide(info::dungeon_drop_table_name()), table);
    info::reset_tables();
    describe_floor(*info::find_floorinf(floor_ids::first));
    system_t& system = start_on_floor();
    data::set_ivalue(data::ivalue::party_size, 1);
    auto& drops =
        data::dungeon_state_for_change().streams[static_cast<std::size_t>(data::stream::drop)];
    const xorshift32_t before = drops;
    btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, false);
    const xorshift32_t kept = drops;
    ASSERT_NE(kept, before);
    drops = before;
    btl_add_reward_item(system, horizontal_t::none(), 4, 0.0, 0, true);
    EXPECT_EQ(drops, kept) << "the key is left out, but its draws are made";
}

} // namespace
} // namespace pellmar::battle::testing
