#include "turn_rig.h"

#include "battle/act/flow_orders.h"
#include "battle/act/look_orders.h"
#include "battle/logic/log_record.h"
#include "battle/turn/turn_steps.h"

namespace pellmar::battle::turn_testing {
namespace {

using TurnEndScopeTest = TurnTest;

// The last view refresh of a world turn tells its orders of the unit that acted last, or of
// nobody when it is gone; it always sends the markers again.
TEST_F(TurnEndScopeTest, ATurnEndFlushIsToldOfTheLastActor)
{
    const player_ptr player = add_player({4, 2});
    const enemy_ptr actor = add_enemy(row_id::fighter, {5, 2});
    logic::pc_t& pc = player->get_pc();
    struct case_t {
        std::vector<serial_t> units;
        std::int32_t sight_mode;
        bool blind;
    };
    for (const case_t& c : {case_t{{actor->serial()}, 1, true}, case_t{{}, 2, false}}) {
        SCOPED_TRACE(c.units.size());
        pc.marker_mode = logic::marker_mode_t::none;
        pc.shown_markers = {actor->serial()};
        logic::scoped_t scope{.discards = {std::make_shared<int>(1)},
                              .marked = {actor->serial()},
                              .marker_state = &pc};
        scope.hides.push_back({actor->serial(), 0.5, {}});
        order_list_t orders;

        logic::build_turn_end_scope(std::move(scope), orders, c.units, 0, c.sight_mode, 1);

        ASSERT_EQ(orders.size(), 4u);
        EXPECT_NE(dynamic_cast<act::hides_t*>(orders[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<act::discard_t*>(orders[1].get()), nullptr);
        const auto* blind = dynamic_cast<act::marker_blind_t*>(orders[2].get());
        ASSERT_NE(blind, nullptr);
        EXPECT_EQ(blind->blind, c.blind);
        EXPECT_EQ(pc.marker_mode,
                  c.blind ? logic::marker_mode_t::blind : logic::marker_mode_t::seeing);
        const auto* markers = dynamic_cast<act::marker_t*>(orders[3].get());
        ASSERT_NE(markers, nullptr) << "forced, though the same units were shown";
        EXPECT_EQ(markers->units, std::set<serial_t>{actor->serial()});
        for (const auto& order : orders) {
            const auto& top = dynamic_cast<const act::toppable_t&>(*order);
            EXPECT_EQ(top.target, 0);
            EXPECT_EQ(top.targets, c.units);
        }
        const auto& hides = dynamic_cast<const act::toppable_t&>(*orders[0]);
        const auto& discard = dynamic_cast<const act::toppable_t&>(*orders[1]);
        EXPECT_FALSE(hides.chain);
        EXPECT_TRUE(hides.second);
        EXPECT_TRUE(discard.chain);
        EXPECT_FALSE(discard.second);
    }
}

} // namespace
} // namespace pellmar::battle::turn_testing
