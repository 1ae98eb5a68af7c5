#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/theft_actions.h"
#include "battle/logic/log_record.h"
#include "battle/act/screen_suborders.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "support/data/small_world.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

data::item_t stack(std::int32_t id, std::int32_t count)
{
    data::item_t item(*info::find_unitinf(id));
    item.count = count;
    return item;
}

/// Every piece of an id in the bag and on the monsters: what a theft must neither lose nor make.
std::int32_t pieces_of(std::int32_t id, const std::vector<enemy_ptr>& monsters)
{
    std::int32_t n = 0;
    for (const data::item_t& item : data::party_items())
        n += item.id == id ? item.count : 0;
    for (const enemy_ptr& monster : monsters)
        for (const data::item_t& item : monster->params().carried)
            n += item.id == id ? item.count : 0;
    return n;
}

class TheftTest : public ActionTest {
protected:
    static info::skillinf_t steal_row()
    {
        info::skillinf_t row = effect_row(action_type::steal);
        row.hit_tested = true;
        return row;
    }

    static info::skillinf_t take_row(std::int32_t amount)
    {
        info::skillinf_t row = effect_row(action_type::take);
        row.params[0] = 0; // A fixed amount.
        row.params[1] = amount;
        row.hit_tested = true;
        return row;
    }
};

TEST_F(TheftTest, AMonsterTakesOnePieceOfAStackAndKeepsIt)
{
    const auto player = add_player({2, 2});
    const auto thief = add_enemy({3, 2});
    data::party_items_for_change().items = {stack(row_id::bun, 5)};

    use_t use(thief, steal_row());
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_items()[0].count, 4);
    ASSERT_EQ(thief->params().carried.size(), 1u);
    EXPECT_EQ(thief->params().carried[0].count, 1);
    EXPECT_EQ(pieces_of(row_id::bun, {thief}), 5);
    EXPECT_TRUE(use.targets[0]->item_stolen);

    // Holding what it stole, an ordinary monster steals no more.
    use_t again(thief, steal_row());
    again.target(player);
    EXPECT_EQ(again.run(), std::vector<bool>{false});
    EXPECT_EQ(pieces_of(row_id::bun, {thief}), 5);
}

TEST_F(TheftTest, WornGearIsStolenUnwornAndStuckGearNever)
{
    const auto player = add_player({2, 2});
    const auto thief = add_enemy({3, 2});
    data::item_t sword = stack(row_id::sword, 1);
    sword.wearer = row_id::hero;
    sword.set_flag(data::item_flag::locked, true);
    data::party_items_for_change().items = {sword};

    use_t stuck(thief, steal_row());
    stuck.target(player);
    EXPECT_EQ(stuck.run(), std::vector<bool>{false});
    EXPECT_EQ(data::party_items().size(), 1u);

    data::party_items_for_change()[0].set_flag(data::item_flag::locked, false);
    use_t worn(thief, steal_row());
    worn.target(player);
    EXPECT_EQ(worn.run(), std::vector<bool>{true});
    EXPECT_TRUE(data::party_items().empty());
    ASSERT_EQ(thief->params().carried.size(), 1u);
    EXPECT_EQ(thief->params().carried[0].wearer, 0);
}

TEST_F(TheftTest, AThiefThatCannotCarryThePieceLeavesItInTheBag)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    data::item_list_t& bag = data::party_items_for_change();
    bag.items = {stack(row_id::potion, 2)};
    bag.limit = 1; // Full, and unknown potions do not stack.
    use_t use(companion, steal_row());
    act::actor_state_t& target = use.target(player);
    use.action = make_action(use.args());
    EXPECT_FALSE(dynamic_cast<steal_t&>(*use.action).steal_from_party(target));
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].count, 2);
    EXPECT_FALSE(target.item_stolen);
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
}

TEST_F(TheftTest, ACompanionRobsAMonsterOfWhatItCarries)
{
    add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto monster = add_enemy({3, 3});
    monster->push_carried_front(stack(row_id::potion, 1));

    use_t use(companion, steal_row());
    use.target(monster);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(monster->params().carried.empty());
    EXPECT_EQ(pieces_of(row_id::potion, {monster}), 1);
    EXPECT_TRUE(monster->get_ai().robbed);
}

TEST_F(TheftTest, AFoodThiefGetsTheFallbackFromAMonsterNeverRobbed)
{
    const auto player = add_player({2, 2});
    const auto thief = add_enemy({3, 2}, row_id::food_thief);
    const auto monster = add_enemy({4, 4});
    monster->params_for_change().carried.clear();

    // No fallback item: no theft, and no line.
    use_t none(thief, steal_row());
    none.target(monster);
    EXPECT_EQ(none.run(), std::vector<bool>{false});
    EXPECT_TRUE(log_lines(none.presentation).empty());
    EXPECT_FALSE(monster->get_ai().robbed);

    support::set_config(config::entry::carried_items, 1.0);
    support::set_config(config::entry::carried_items + 1, row_id::bun);
    use_t use(thief, steal_row());
    use.target(monster);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    ASSERT_EQ(thief->params().carried.size(), 1u);
    EXPECT_EQ(thief->params().carried[0].id, row_id::bun);
    EXPECT_TRUE(monster->get_ai().robbed);
    (void)player;
}

TEST_F(TheftTest, MoneyMovesNoMoreThanThereIs)
{
    const auto player = add_player({2, 2});
    const auto thief = add_enemy({3, 2});
    data::set_ivalue(data::ivalue::money, 30);

    use_t use(thief, take_row(50));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_money(), 0);
    EXPECT_EQ(thief->params().money, 30);
    EXPECT_TRUE(use.targets[0]->money_taken);

    // Holding money, the monster takes no more; and the party has none left.
    use_t again(thief, take_row(50));
    again.target(player);
    EXPECT_EQ(again.run(), std::vector<bool>{false});
}

TEST_F(TheftTest, AMonsterWhosePurseWasNeverSetGivesTheRowsAmount)
{
    add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto monster = add_enemy({3, 3});
    data::set_ivalue(data::ivalue::money, 100);
    support::set_config(config::entry::money_limit, 110);

    use_t use(companion, take_row(20));
    use.target(monster);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    // Only 10 more fit in the party's purse; the monster keeps the rest.
    EXPECT_EQ(data::party_money(), 110);
    EXPECT_EQ(monster->params().money, 10);

    use_t full(companion, take_row(20));
    full.target(monster);
    EXPECT_EQ(full.run(), std::vector<bool>{false});
    EXPECT_EQ(monster->params().money, 10);
}

TEST_F(TheftTest, AStealShowsThePlayersAuraAsTheFloorLightsIt)
{
    std::vector<info::passiveinf_t> passives = rig_passives();
    passives.push_back({.owner_id = row_id::hero, .kind = info::passive::proximity_aura});
    world.files.add_table(u"btPassive", passives);
    const auto player = add_player({2, 2});
    ASSERT_TRUE(player->has_passive(info::passive::proximity_aura));

    struct case_t {
        bool lit_floor;
        std::int32_t before;
        bool shown;
        std::int32_t after;
    };
    const case_t cases[] = {
        {false, 0, false, -1}, // held, but nothing lights it
        {false, 1, false, -1}, // was lit, and the floor no longer lights it
        {true, 1, true, 1},    // lit before and after: it stays on
        {true, -1, true, 1},
    };
    std::int32_t column = 1;
    for (const case_t& c : cases) {
        system->floor_info.special.bits =
            c.lit_floor ? special_content_t::aura : 0u;
        player->get_pc().aura_state = c.before;
        data::party_items_for_change().items = {stack(row_id::bun, 5)};
        use_t use(add_enemy({column++, 3}), steal_row());
        use.target(player);
        ASSERT_EQ(use.run(), std::vector<bool>{true});
        const act::change_aura_so* aura = nullptr;
        for (const auto& suborder : use.presentation.suborders)
            if (const auto* found = dynamic_cast<const act::change_aura_so*>(suborder.get()))
                aura = found;
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->on, c.shown) << "lit floor " << c.lit_floor << ", before " << c.before;
        EXPECT_EQ(player->get_pc().aura_state, c.after);
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
