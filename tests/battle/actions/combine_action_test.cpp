#include "action_rig.h"

#include "battle/act/combine.h"
#include "battle/act/condition_report.h"
#include "battle/act/gauge_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/ai_record.h"
#include "data/info/tables.h"

#include <algorithm>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class CombineActionTest : public ActionTest {
protected:
    static info::skillinf_t combine_row(bool merge)
    {
        info::skillinf_t row = effect_row(action_type::combine);
        row.params[0] = merge ? 1 : 0;
        row.params[1] = row_id::resistant; // the partner's kind
        row.params[2] = row_id::enduring;  // what the two become
        row.params[3] = 7;
        return row;
    }

    std::size_t shown_combines(const use_t& use) const
    {
        return std::ranges::count_if(use.presentation.suborders, [](const auto& suborder) {
            return dynamic_cast<const act::combine_t*>(suborder.get()) != nullptr;
        });
    }
};

TEST_F(CombineActionTest, AMergeSumsTheWholeHitPointsAndCarriesTheConditions)
{
    const auto caller = add_enemy({8, 5});
    const auto target = add_enemy({3, 3});
    const auto partner = add_enemy({6, 3}, row_id::resistant);
    target->set_hp(10.6);
    partner->set_hp(7.9);
    add_condition_to_unit(*partner, *partner, *info::find_conditioninf(condition_id::slow), 0, 3, 0);
    use_t use(caller, combine_row(true));
    use.target(target);
    EXPECT_EQ(use.run(), std::vector<bool>{true});

    EXPECT_EQ(system->units.by_serial(target->serial()), nullptr);
    EXPECT_EQ(system->units.by_serial(partner->serial()), nullptr);
    unit_ptr merged;
    for (const unit_ptr& unit : system->units.all())
        if (unit->info_id() == row_id::enduring)
            merged = unit;
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->position(), (horizontal_t{3, 3}));
    EXPECT_EQ(merged->hp(), 17.0);
    EXPECT_TRUE(merged->has_condition(condition_id::slow));
    EXPECT_EQ(shown_combines(use), 1u);
    EXPECT_EQ(caller->get_ai().combine_count, -1);
    // The new monster's gauge is set at the start of the use, as its own kind of unit.
    const auto shown = std::ranges::find_if(use.presentation.suborders, [](const auto& suborder) {
        return dynamic_cast<const act::show_hp_t*>(suborder.get()) != nullptr;
    });
    ASSERT_NE(shown, use.presentation.suborders.end());
    const auto& gauge = dynamic_cast<const act::show_hp_t&>(**shown);
    EXPECT_TRUE(gauge.now);
    EXPECT_EQ(gauge.flags, merged->flags.bits);
    EXPECT_EQ(gauge.hp, 17.0);
}

TEST_F(CombineActionTest, AFallenTargetMergesWithNobody)
{
    const auto caller = add_enemy({8, 5});
    const auto target = add_enemy({3, 3});
    add_enemy({6, 3}, row_id::resistant);
    target->set_hp(0.5);
    use_t use(caller, combine_row(true));
    use.target(target);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_EQ(system->units.size(), 3u);
}

TEST_F(CombineActionTest, AGatheringBringsThePartnerBesideTheTarget)
{
    const auto caller = add_enemy({8, 5});
    const auto target = add_enemy({3, 3});
    const auto partner = add_enemy({6, 3}, row_id::resistant);
    take_view_refreshes();
    use_t use(caller, combine_row(false));
    use.target(target);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(take_view_refreshes(), std::vector<unit_ptr>{partner});
    EXPECT_EQ(partner->position(), (horizontal_t{5, 3}));
    EXPECT_EQ(partner->dir, stratum::dir::east);
    EXPECT_EQ(target->position(), (horizontal_t{3, 3}));
    EXPECT_NE(system->units.by_serial(partner->serial()), nullptr);
    EXPECT_EQ(shown_combines(use), 1u);
}

TEST_F(CombineActionTest, WithoutAPartnerOrAKindNothingChanges)
{
    const auto caller = add_enemy({8, 5});
    const auto target = add_enemy({3, 3});
    for (const bool with_kind : {true, false}) {
        info::skillinf_t row = combine_row(true);
        if (!with_kind) {
            add_enemy({6, 3}, row_id::resistant);
            row.params[2] = 999;
        }
        use_t use(caller, row);
        use.target(target);
        EXPECT_EQ(use.run(), std::vector<bool>{false});
        EXPECT_EQ(shown_combines(use), 0u);
        EXPECT_EQ(system->units.by_serial(target->serial()), target);
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
