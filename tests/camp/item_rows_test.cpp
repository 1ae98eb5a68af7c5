// The rows of items in the camp's lists, and the order in which organizing puts them.

#include "camp/item_order.h"
#include "camp/itemlike.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "support/camp/camp_rig.h"
#include "support/camp/camp_world.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using data::item_t;

item_t piece(std::int32_t id, std::int32_t count = 1)
{
    item_t item(*info::find_unitinf(id), data::appraisal::appraised);
    if (!item.is_equipment())
        item.count = count;
    return item;
}

class CampItemRows : public testing::Test {
protected:
    support::small_world_t world_;
};

TEST_F(CampItemRows, TheValueColumnCountsOnlyWhatStacks)
{
    struct case_t {
        item_t item;
        const char16_t* right;
    };
    item_t loose;
    loose.id = 0x7FFF0001; // An item without a row never stacks.
    const case_t cases[] = {
        {piece(world::bun, 1), u"x1"},
        {piece(world::bun, 7), u"x7"},
        {piece(world::sword), u""},
        {loose, u""},
    };
    for (const case_t& c : cases) {
        const item_data_t& row = support::test_item_row_t(nullptr, c.item, true, nullptr);
        EXPECT_EQ(row.right_text(), c.right) << c.item.id;
    }
}

// A count is written as the language writes one: Japanese lists put the full-width × before it,
// as the quantity boxes beside them do.
TEST(CampItemCounts, ACountTakesTheFormOfItsLanguage)
{
    support::camp_world_t world({{text_table::menu, {{356, {"\u00d7%d"}}}}});
    item_t bun(*info::find_unitinf(world::bun), data::appraisal::appraised);
    bun.count = 7;
    const item_data_t& row = support::test_item_row_t(nullptr, bun, true, nullptr);
    EXPECT_EQ(row.right_text().str(), u"\u00d77");
    EXPECT_EQ(count_text(3, u"     ").str(), u"\u00d73     ");
}

TEST_F(CampItemRows, ALabelStartsWithAnIconCellAndKeysNameTheRefineValue)
{
    item_t sword = piece(world::sword);
    sword.refine = 2;
    const support::test_item_row_t row(nullptr, sword, true, nullptr);
    EXPECT_TRUE(row.label().view().starts_with(u"{00}"));
    EXPECT_GT(row.label().size(), 4u);
    EXPECT_EQ(row.key(), (row_key_t{world::sword, 2}));
    const support::test_item_row_t buns(nullptr, piece(world::bun, 3), true, nullptr);
    EXPECT_EQ(buns.key(), (row_key_t{world::bun, 0}));
    const support::test_item_row_t nothing(nullptr, item_t{}, true, nullptr);
    EXPECT_EQ(nothing.label(), u"{00}");
}

TEST_F(CampItemRows, OnlyIdentifiedItemsThatShortcutsCanUseAreFlagged)
{
    item_t potion(*info::find_unitinf(world::potion), data::appraisal::unappraised);
    const std::pair<item_t, bool> cases[] = {
        {piece(world::bun), true},
        {piece(world::sword), true},
        {piece(world::ore), false},
        {potion, false},
        {item_t{}, false},
    };
    for (const auto& [item, flagged] : cases)
        EXPECT_EQ(support::test_item_row_t(nullptr, item, true, nullptr).is_flagged(), flagged)
            << item.id;
}

/// The ids of `items`, in order.
std::vector<std::int32_t> ids(const std::vector<item_t>& items)
{
    std::vector<std::int32_t> result;
    for (const item_t& item : items)
        result.push_back(item.id);
    return result;
}

TEST_F(CampItemRows, TheActivePlayersEquipmentComesFirstThenTheOthers)
{
    item_t coat = piece(world::coat);
    coat.wearer = world::friend_;
    item_t sword = piece(world::sword);
    sword.wearer = world::hero;
    std::vector<item_t> items{piece(world::bun), coat, piece(world::ring), sword};
    organize_items(items, world::hero, {});
    // The rest by kind: the ring is an accessory, the bun a consumable.
    EXPECT_EQ(ids(items), (std::vector<std::int32_t>{world::sword, world::coat, world::ring,
                                                     world::bun}));
    organize_items(items, world::friend_, {});
    EXPECT_EQ(ids(items), (std::vector<std::int32_t>{world::coat, world::sword, world::ring,
                                                     world::bun}));
}

TEST_F(CampItemRows, LargerStacksComeFirstAndUnidentifiedOnesOfAGroupKeepTheirOrder)
{
    std::vector<item_t> stacks{piece(world::bun, 3), piece(world::bun, 7)};
    organize_items(stacks, world::hero, {});
    EXPECT_EQ(stacks[0].count, 7);

    // The two unknown potions look alike and stay as they were; the known one goes first.
    item_t first(*info::find_unitinf(world::potion), data::appraisal::unappraised);
    item_t second = first;
    first.count = 1;
    second.count = 5;
    std::vector<item_t> potions{first, second, piece(world::potion, 2)};
    organize_items(potions, world::hero, {});
    EXPECT_TRUE(potions[0].is_identified());
    EXPECT_EQ(potions[1].count, 1);
    EXPECT_EQ(potions[2].count, 5);
}

TEST_F(CampItemRows, OrganizingIsStableAndChangesNothingTheSecondTime)
{
    // Longer than one run of insertion, so that runs are merged.
    std::vector<item_t> items;
    for (int i = 0; i < 70; ++i)
        items.push_back(i % 3 == 0 ? piece(world::bun, 1 + i % 5)
                        : i % 3 == 1 ? piece(world::ore, 1 + i % 4)
                                     : piece(world::ring));
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].rot = static_cast<float>(i); // Tells equal items apart.
    organize_items(items, world::hero, {});
    const item_order_less less{world::hero, {}};
    for (std::size_t i = 1; i < items.size(); ++i) {
        ASSERT_FALSE(less(items[i], items[i - 1])) << i;
        if (!less(items[i - 1], items[i])) {
            EXPECT_LT(items[i - 1].rot, items[i].rot) << i; // Equal ones kept their order.
        }
    }
    const std::vector<item_t> sorted = items;
    organize_items(items, world::hero, {});
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].rot, sorted[i].rot);
}

TEST_F(CampItemRows, ItemsThatHurtOrHealTheSameStandWeakerFirstWhateverTheirCounts)
{
    // Four kinds of one place in the table, which the counts alone would order the other way.
    constexpr std::int32_t small_bomb = 0x06000201, spark = 0x06000202;
    constexpr std::int32_t big_herb = 0x06000203, dew = 0x06000204, tonic = 0x06000205;
    auto units = std::vector(info::unit_rows().begin(), info::unit_rows().end());
    std::vector<info::skillinf_t> skills;
    const auto add = [&](std::int32_t id, info::action_type type, float rate, float amount,
                         float scale, std::int32_t target, std::int32_t selector, bool magical) {
        info::unitinf_t unit{.id = id, .kind = info::unit_kind::consumable};
        unit.max_stack = 99;
        unit.known = true;
        units.push_back(unit);
        info::skillinf_t skill{};
        skill.id = id;
        skill.type = type;
        if (type == info::action_type::attack) {
            skill.attack.magical = magical;
        } else {
            skill.params[1] = target;
            skill.params[2] = selector;
        }
        skill.reals[0] = rate;
        skill.reals[1] = amount;
        skill.reals[2] = scale;
        skills.push_back(skill);
    };
    // With attack 5 and magic 3: 1 x (10 + 5) = 15 against 2 x (0 + 3) = 6.
    add(small_bomb, info::action_type::attack, 1.0f, 10.0f, 1.0f, 0, 0, false);
    add(spark, info::action_type::attack, 2.0f, 0.0f, 1.0f, 0, 0, true);
    // With 20 HP and magic 3: (1 x 20 + 5) x 1 = 25 against (0.5 x 3 + 0) x 2 = 3.
    add(big_herb, info::action_type::repair, 1.0f, 5.0f, 1.0f, 1, 1, false);
    add(dew, info::action_type::repair, 0.5f, 0.0f, 2.0f, 1, 4, false);
    // Restores another value, so it compares by count only.
    add(tonic, info::action_type::repair, 9.0f, 9.0f, 9.0f, 2, 1, false);
    world_.files.add_table(u"btUnit", units);
    world_.files.add_table(u"btSkill", skills);
    info::reset_tables();

    const info::stats_t stats{20, 5, 2, 3};
    std::vector<item_t> bombs{piece(small_bomb, 5), piece(spark, 1)};
    organize_items(bombs, world::hero, stats);
    EXPECT_EQ(ids(bombs), (std::vector<std::int32_t>{spark, small_bomb}));

    std::vector<item_t> herbs{piece(big_herb, 5), piece(dew, 1)};
    organize_items(herbs, world::hero, stats);
    EXPECT_EQ(ids(herbs), (std::vector<std::int32_t>{dew, big_herb}));

    std::vector<item_t> unlike{piece(big_herb, 1), piece(tonic, 5), piece(spark, 3)};
    organize_items(unlike, world::hero, stats);
    EXPECT_EQ(ids(unlike), (std::vector<std::int32_t>{tonic, spark, big_herb}));
}

} // namespace
} // namespace pellmar::camp

#include "camp/status_viewer.h"

namespace pellmar::camp {
namespace {

class CampItemDescription : public testing::Test {
protected:
    CampItemDescription() { rig.open(); }

    /// How many players the status panel was asked to show with the item put on or taken off.
    std::size_t previewed(const support::test_item_row_t& row, std::int32_t mode,
                          std::int32_t member = 0)
    {
        itemlike_data_t::pieces_t pieces;
        row.describe(pieces, mode, member);
        // The status panel comes last but for the balloon's item panel.
        EXPECT_TRUE(rig.system->balloon_viewer);
        if (pieces.size() < 2)
            return 0;
        using token_t = std::vector<std::shared_ptr<status_viewer_t::equipment_t>>;
        return std::static_pointer_cast<token_t>(pieces[pieces.size() - 2])->size();
    }

    support::camp_rig_t rig;
};

TEST_F(CampItemDescription, AWornSwordShowsOneMemberPuttingItOnAndTheWearerTakingItOff)
{
    auto& bag = data::party_items_for_change();
    bag.items = {piece(world::sword)};
    bag.items[0].wearer = world::friend_;
    support::test_item_row_t row(rig.system.get(), bag.items[0], true, nullptr);
    row.index = 0;
    EXPECT_EQ(previewed(row, item_data_t::automatic), 2u);
    // Only the chosen member.
    EXPECT_EQ(previewed(row, item_data_t::automatic, world::friend_), 1u);
    // Refined by two: the hero could wield it, the friend could not.
    EXPECT_EQ(previewed(row, -2), 1u);
}

TEST_F(CampItemDescription, AStoredSwordOnlyShowsWhoCouldWearItAndAnUnknownOneNothing)
{
    const support::test_item_row_t stored(rig.system.get(), piece(world::sword), true, nullptr);
    EXPECT_EQ(previewed(stored, item_data_t::automatic), 1u); // The friend wields staves only.

    item_t unknown(*info::find_unitinf(world::sword), data::appraisal::unappraised);
    const support::test_item_row_t hidden(rig.system.get(), unknown, true, nullptr);
    EXPECT_EQ(previewed(hidden, item_data_t::automatic), 0u);
}

} // namespace
} // namespace pellmar::camp
