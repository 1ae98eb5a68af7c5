#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/actions/level_actions.h"
#include "battle/logic/actions/message_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "battle/logic/actions/reserve_actions.h"
#include "battle/logic/actions/scatter_actions.h"
#include "battle/logic/actions/trap_actions.h"
#include "battle/logic/actions/value_actions.h"

#include "data/info/tables.h"

#include <typeindex>
#include <typeinfo>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class ActionFactoryTest : public ActionTest {};

TEST_F(ActionFactoryTest, EachTypeMakesItsClassAndOthersMakeNone)
{
    const auto player = add_player({2, 2});
    struct case_t {
        std::int32_t type;
        std::optional<std::type_index> made; ///< None: no action.
    };
    const case_t cases[] = {
        {3, typeid(repair_t)},        {4, typeid(condition_t)},   {5, typeid(refresh_t)},
        {6, typeid(balloon_t)},       {8, typeid(level_t)},       {9, typeid(curse_t)},
        {23, typeid(oust_t)},         {24, typeid(mutant_t)},     {26, typeid(down_mtg_t)},
        {28, typeid(inflict_t)},      {47, typeid(greed_t)},      {58, typeid(add_tp_t)},
        {61, typeid(copy_conditions_t)}, {79, typeid(decurse_t)},
        {0, {}}, {1, {}}, {10, {}}, {92, {}}, {94, {}}, {-1, {}},
    };
    for (const case_t& c : cases) {
        use_t use(player, effect_row(static_cast<action_type>(c.type)));
        const std::unique_ptr<action_t> action = make_action(use.args());
        if (!c.made) {
            EXPECT_EQ(action, nullptr) << "type " << c.type;
            continue;
        }
        ASSERT_NE(action, nullptr) << "type " << c.type;
        EXPECT_EQ(std::type_index(typeid(*action)), *c.made) << "type " << c.type;
    }
}

TEST_F(ActionFactoryTest, ActionsOfOneUseShareItAndTakeConsecutiveSerials)
{
    const auto player = add_player({2, 2});
    use_t use(player, effect_row(action_type::repair));
    const auto first = make_action(use.args());
    const auto second = make_action(use.args());
    EXPECT_EQ(&first->presentation, &second->presentation);
    EXPECT_EQ(&first->context, &second->context);
    EXPECT_EQ(second->serial, first->serial == -1 ? 1 : first->serial + 1);
}

TEST_F(ActionFactoryTest, BuiltInActionsKeepRowsOfTheirOwn)
{
    const auto player = add_player({2, 2});
    use_t use(player, effect_row(action_type::repair));
    const auto bad = make_bad_condition(use.args());
    const auto hug = make_hug_condition(use.args());
    EXPECT_NE(dynamic_cast<bad_condition_t*>(bad.get()), nullptr);
    EXPECT_EQ(bad->row.type, action_type::bad_condition);
    EXPECT_EQ(hug->row.type, action_type::hug_condition);
    EXPECT_TRUE(hug->row.affects_opponents);
    EXPECT_EQ(hug->row.params[1], no_int_value);
    EXPECT_EQ(make_inflict(use.args())->row.type, action_type::repair);
}

TEST_F(ActionFactoryTest, TheTypesThatHaveAMakerOfTheirOwnAreMadeByIt)
{
    const auto player = add_player({2, 2});
    using maker_t = std::unique_ptr<action_t> (*)(const action_args_t&);
    const std::pair<action_type, maker_t> makers[] = {
        {action_type::inflict, make_inflict},
        {action_type::reserve_removal, make_reserve<2>},
        {action_type::reserve_return, make_reserve<3>},
        {action_type::add_trap_eff, make_add_trap_eff},
        {action_type::nothing, make_nothing},
        {action_type::scatter_foot, make_scatter_foot},
    };
    for (const auto& [type, maker] : makers) {
        use_t use(player, effect_row(type));
        const auto by_factory = make_action(use.args());
        const auto by_maker = maker(use.args());
        ASSERT_NE(by_factory, nullptr) << static_cast<int>(type);
        ASSERT_NE(by_maker, nullptr) << static_cast<int>(type);
        EXPECT_EQ(std::type_index(typeid(*by_maker)), std::type_index(typeid(*by_factory)))
            << static_cast<int>(type);
        EXPECT_EQ(&by_maker->row, &by_factory->row) << static_cast<int>(type);
    }
}

TEST_F(ActionFactoryTest, ATransformationRowChangesNothing)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    use_t use(player, effect_row(action_type::mutant));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_TRUE(use.presentation.suborders.empty());
    EXPECT_DOUBLE_EQ(enemy->hp(), 20.0);
}

TEST_F(ActionFactoryTest, TheAiAsksTheTestOfTheRowsType)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({3, 2});
    const auto enemy = add_enemy({4, 2});
    info::skillinf_t attack = effect_row(action_type::attack);
    attack.attack = {};
    EXPECT_EQ(action_worth(*companion, *enemy, attack), worth::useful);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::paralysis), 3);
    EXPECT_EQ(action_worth(*companion, *enemy, attack), worth::vetoed);
    EXPECT_EQ(action_worth(*player, *enemy, attack), worth::useful);
    attack.attack.hits_paralysed = true;
    EXPECT_EQ(action_worth(*companion, *enemy, attack), worth::useful);

    // A boss's theft from one who has nothing to take is told apart when the row is quiet.
    const auto boss = add_enemy({4, 3});
    boss->flags.bits = unit_flag::boss;
    for (const bool quiet : {false, true}) {
        info::skillinf_t steal = effect_row(action_type::steal);
        steal.quiet = quiet;
        EXPECT_EQ(action_worth(*boss, *player, steal), quiet ? worth::useless : worth::vetoed);
        EXPECT_EQ(action_worth(*enemy, *player, steal), worth::vetoed) << "not a boss";
    }

    // Types without a test here are left to their own judgement.
    EXPECT_EQ(action_worth(*player, *enemy, effect_row(action_type::balloon)), worth::useful);
    EXPECT_EQ(action_worth(*companion, *player, effect_row(action_type::jamming)), worth::useful)
        << "whose side a jamming row is for is its aim's business";
    info::skillinf_t oust = effect_row(action_type::oust);
    EXPECT_EQ(action_worth(*player, *enemy, oust), worth::useless);
}

} // namespace
} // namespace pellmar::battle::logic::testing
