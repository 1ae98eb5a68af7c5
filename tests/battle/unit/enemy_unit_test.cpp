#include "kinds_rig.h"

#include "battle/unit/restore.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/info/skill_row.h"
#include "data/state/status.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::kinds_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

data::item_t item_of(std::int32_t id, std::int32_t count = 1)
{
    data::item_t item = make_carried_item(*info::find_unitinf(id));
    item.count = count;
    return item;
}

/// A saved record as some older form of the game wrote it.
bytes_t saved_array(const std::function<void(binary_writer_t&)>& fill)
{
    binary_writer_t writer;
    writer.begin_array();
    fill(writer);
    return writer.finish();
}

class EnemyUnitTest : public KindsTest {
protected:
    enemy_ptr restored(const enemy_unit_t& enemy)
    {
        binary_writer_t writer;
        writer.begin_object();
        enemy.store(writer);
        const bytes_t bytes = writer.finish();
        const unit_ptr unit = restore_unit(tagged_value_t::parse(bytes), *system);
        return std::dynamic_pointer_cast<enemy_unit_t>(unit);
    }
};

TEST_F(EnemyUnitTest, AFreshEnemyIsWholeAtItsLevel)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2}, 3);
    EXPECT_EQ(enemy->level(), 3);
    EXPECT_EQ(enemy->params().base_level, 3);
    EXPECT_EQ(enemy->hp(), 40);
    EXPECT_EQ(enemy->max_hp(), 40);
    EXPECT_EQ(enemy->level_cap(), 0x7FFF);
    EXPECT_THAT(enemy->params().carried, IsEmpty()); // the carried-item chance is 0

    // Healed beyond its maximum, it keeps that as its maximum.
    EXPECT_TRUE(enemy->set_hp(55));
    EXPECT_EQ(enemy->max_hp(), 55);
    EXPECT_EQ(enemy->stat_max_hp(), 40);

    const enemy_ptr bomb = add_enemy(row_id::bomb, {4, 3});
    EXPECT_EQ(bomb->max_hp(), 1);
}

TEST_F(EnemyUnitTest, HitPointsStopAtTheCapWhenTheyAreClamped)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    enemy->set_hp(5);
    EXPECT_FALSE(enemy->set_hp_capped(30, true, 20));
    EXPECT_EQ(enemy->hp(), 20);
    EXPECT_FALSE(enemy->set_hp_capped(99999, false, 18)); // stands for the cap
    EXPECT_EQ(enemy->hp(), 18);
    EXPECT_TRUE(enemy->set_hp_capped(25, false, 20));
    EXPECT_EQ(enemy->hp(), 25);
}

TEST_F(EnemyUnitTest, AChangeOfLevelMovesItsBaseLevelAlong)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2}, 3);
    EXPECT_EQ(enemy->set_level(3).kind, info::level_change::none);
    EXPECT_EQ(enemy->set_level(5).kind, info::level_change::new_best);
    EXPECT_EQ(enemy->params().base_level, 5);
    EXPECT_EQ(enemy->set_level(2).kind, info::level_change::fell);
    EXPECT_EQ(enemy->params().base_level, 2);
    EXPECT_EQ(enemy->params().level.exp, 10);
    EXPECT_EQ(enemy->highest_level(), 5);
}

TEST_F(EnemyUnitTest, ThePinchComesLaterForStrongerEnemies)
{
    const enemy_ptr weak = add_enemy(row_id::fighter, {4, 2}, 1);
    weak->set_hp(2);
    EXPECT_TRUE(weak->is_in_pinch()); // 2 of 20 is the ratio 0.1 of level 1
    weak->set_hp(2.5);
    EXPECT_FALSE(weak->is_in_pinch());

    // At level 50: 0.1 + 49 / 99 x 0.3 of its hit points.
    const enemy_ptr strong = add_enemy(row_id::fighter, {4, 3}, 50);
    const double maximum = strong->max_hp();
    const double ratio = 0.1 + 49.0 / 99.0 * 0.3;
    strong->set_hp(maximum * ratio);
    EXPECT_TRUE(strong->is_in_pinch());
    strong->set_hp(maximum * ratio + 1);
    EXPECT_FALSE(strong->is_in_pinch());
    strong->set_hp(0.5);
    EXPECT_TRUE(strong->is_in_pinch());
}

TEST_F(EnemyUnitTest, ItCarriesItemsFrontFirstAndGivesThemUp)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    data::item_t worn = item_of(row_id::sword);
    worn.wearer = row_id::hero;
    enemy->push_carried_front(item_of(row_id::bun, 3));
    enemy->push_carried_front(worn);
    enemy->push_carried_front(data::item_t{});
    ASSERT_EQ(enemy->params().carried.size(), 2u);
    EXPECT_EQ(enemy->params().carried.front().id, row_id::sword);
    EXPECT_EQ(enemy->params().carried.front().wearer, 0);

    const auto is_bun = [](const data::item_t& item) { return item.id == row_id::bun; };
    EXPECT_TRUE(enemy->any_carried(is_bun));
    EXPECT_EQ(enemy->take_carried_if(is_bun).count, 3);
    EXPECT_FALSE(enemy->any_carried(is_bun));
    EXPECT_TRUE(enemy->take_carried_if(is_bun).empty());
    EXPECT_EQ(enemy->take_all_carried().size(), 1u);
    EXPECT_THAT(enemy->params().carried, IsEmpty());
}

TEST_F(EnemyUnitTest, MoneyIsNoneUntilItIsGivenOrTaken)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    EXPECT_EQ(enemy->add_money(-5), 0);
    EXPECT_FALSE(enemy->params().money.has_value());
    EXPECT_EQ(enemy->money_for(nullptr), 0);

    EXPECT_EQ(enemy->add_money(10), 10);
    EXPECT_EQ(enemy->add_money(INT32_MAX), INT32_MAX - 10);
    EXPECT_EQ(enemy->money_for(nullptr), INT32_MAX);
    EXPECT_EQ(enemy->take_all_money(), INT32_MAX);
    EXPECT_EQ(enemy->take_all_money(), 0);
    EXPECT_EQ(enemy->params().money, 0);

    info::skillinf_t take{.type = info::action_type::take};
    take.params[1] = 30;
    take.reals[0] = 1;
    const std::int32_t bound = data::cost_rule_t(take).compute(1);
    EXPECT_EQ(enemy->add_money(100), 100);
    EXPECT_EQ(enemy->take_money(take, 1000), bound);
    EXPECT_EQ(enemy->money_for(&take), 100 - bound);
    info::skillinf_t other{.type = info::action_type::attack};
    EXPECT_EQ(enemy->take_money(other, 5), 0);
}

TEST_F(EnemyUnitTest, ItIsRestoredAsItWasStored)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2}, 4);
    enemy->set_hp(13.25);
    enemy->push_carried_front(item_of(row_id::bun, 2));
    enemy->push_carried_front(item_of(row_id::sword));
    enemy->add_money(42);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::sleep), 3);
    enemy->set_data_row(*info::find_unitinf(row_id::giant), true, false);
    ASSERT_EQ(enemy->params().mutant_row, row_id::giant);

    const enemy_ptr copy = restored(*enemy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->params().level, enemy->params().level);
    EXPECT_EQ(copy->params().base_level, 4);
    EXPECT_EQ(copy->hp(), 13.25);
    EXPECT_EQ(copy->params().money, 42);
    ASSERT_EQ(copy->params().carried.size(), 2u);
    EXPECT_EQ(copy->params().carried[0].id, row_id::sword);
    EXPECT_EQ(copy->params().carried[1].count, 2);
    EXPECT_TRUE(copy->has_condition(condition_id::sleep));
    EXPECT_EQ(copy->info_id(), row_id::giant);
    EXPECT_EQ(copy->base_id(), row_id::fighter);
    EXPECT_TRUE(copy->flags.has(unit_flag::mutant));
    EXPECT_EQ(copy->params().encode(), enemy->params().encode());

    const enemy_ptr small = add_enemy(row_id::fighter, {3, 3});
    small->conditions_for_change().add(*info::find_conditioninf(condition_id::shrink), 3);
    small->set_data_row(small->base_row(), false, true);
    EXPECT_TRUE(restored(*small)->is_shrunk());
    EXPECT_FALSE(restored(*add_enemy(row_id::fighter, {5, 3}))->is_shrunk());
}

TEST_F(EnemyUnitTest, OlderRecordsAreReadWithTheirDefaults)
{
    // Six elements: no money, and the base level is the level.
    const enemy_params_t six = enemy_params_t::decode(saved_array([](binary_writer_t& w) {
        for (const std::int32_t value : {3, 4, 17, 0, 0})
            w.put(value);
        w.put_null();
    }));
    EXPECT_EQ(six.level.level, 3);
    EXPECT_EQ(six.level.best_level, 4);
    EXPECT_EQ(six.level.exp, 30);
    EXPECT_EQ(six.hp, 17);
    EXPECT_EQ(six.base_level, 3);
    EXPECT_FALSE(six.money.has_value());
    EXPECT_THAT(six.carried, IsEmpty());

    // Five elements: the single item of old, as the drop makes it.
    for (const std::int32_t id : {std::int32_t{row_id::bun}, std::int32_t{row_id::sword}}) {
        const enemy_params_t five = enemy_params_t::decode(saved_array([id](binary_writer_t& w) {
            for (const std::int32_t value : {2, 2, 9, id, 0})
                w.put(value);
        }));
        ASSERT_EQ(five.carried.size(), 1u);
        EXPECT_EQ(five.carried[0].id, id);
        EXPECT_EQ(five.carried[0].count, 1);
        EXPECT_EQ(five.carried[0].is_equipment(), id == row_id::sword);
    }

    // One saved item alone, where a list is usual; and values of the wrong kind.
    const enemy_params_t odd = enemy_params_t::decode(saved_array([](binary_writer_t& w) {
        w.put(std::string_view("three"));
        w.put(1);
        w.put_bool(true);
        w.put(0);
        w.put(0);
        item_of(row_id::bun, 5).store(w);
        w.put(std::string_view("one"));
        w.put_real(1.5);
    }));
    EXPECT_EQ(odd.level.level, 1);
    EXPECT_EQ(odd.hp, data::full_hp);
    ASSERT_EQ(odd.carried.size(), 1u);
    EXPECT_EQ(odd.carried[0].count, 5);
    EXPECT_EQ(odd.base_level, 1);
    EXPECT_FALSE(odd.money.has_value());

    const std::uint8_t garbage[] = {0xFF, 0x13, 0x00};
    const enemy_params_t broken = enemy_params_t::decode(garbage);
    EXPECT_EQ(broken.level.level, 1);
    EXPECT_EQ(broken.hp, data::full_hp);
}

TEST_F(EnemyUnitTest, ItsPassivesFollowItsForm)
{
    const enemy_ptr enemy = add_enemy(row_id::dancer, {4, 2});
    EXPECT_TRUE(enemy->has_passive(info::passive::side_step));
    EXPECT_TRUE(enemy->set_data_row(*info::find_unitinf(row_id::fighter), false, false));
    EXPECT_FALSE(enemy->has_passive(info::passive::side_step));
    EXPECT_FALSE(enemy->set_data_row(*info::find_unitinf(row_id::fighter), false, false));
    EXPECT_TRUE(enemy->set_data_row(*info::find_unitinf(row_id::dancer), false, false));
    EXPECT_EQ(enemy->params().mutant_row, 0);
    EXPECT_TRUE(enemy->has_passive(info::passive::side_step));
}

} // namespace
} // namespace pellmar::battle::unit::kinds_testing
