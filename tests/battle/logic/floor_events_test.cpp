#include "logic_rig.h"

#include "battle/act/look_orders.h"
#include "battle/logic/floor_events.h"
#include "data/info/floor_row.h"

namespace pellmar::battle::logic::testing {
namespace {

class FloorEvents : public LogicTest {
protected:
    FloorEvents()
    {
        floor_row.reinforcement_interval = 10;
        floor_row.reinforcements = {-1, -1};
        system->floor_info.row = &floor_row;
        system->population.reinforcements_enabled = true;
    }

    /// The rounds of [0, `rounds`) on which reinforcements may come.
    std::vector<std::int32_t> chances(std::int32_t rounds)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t round = 0; round < rounds; ++round) {
            system->turn.round = round;
            const std::optional<reinforcement_clock_t> clock = reinforcement_clock(*system);
            if (clock && clock->is_due())
                out.push_back(round);
        }
        return out;
    }

    info::floorinf_t floor_row{};
};

TEST_F(FloorEvents, AnIntervalDrawIsTheFloorStreamsUniformDraw)
{
    xorshift32_t a(99);
    xorshift32_t b(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(int_range_t::draw({-3, 4}, a), Xorshift::uniform_int(b, -3, 4));
    xorshift32_t c(5);
    const std::int32_t whole = int_range_t::draw({0, -1}, c);
    xorshift32_t d(5);
    const std::uint32_t c1 = d.next();
    const std::uint32_t c2 = d.next();
    EXPECT_EQ(static_cast<std::uint32_t>(whole), (c1 << 31) | c2) << "the full span";
}

TEST_F(FloorEvents, ReinforcementsComeOnTheirIntervalAndTheAlertStretchesIt)
{
    EXPECT_EQ(chances(25), (std::vector<std::int32_t>{0, 10, 20}));
    system->general.alert = alert_like_state_t{.turns = 3, .rate_bonus = 1.0f};
    EXPECT_EQ(chances(25), (std::vector<std::int32_t>{0, 20}));
    system->general.alert = alert_like_state_t{.turns = 3, .rate_bonus = -5.0f};
    EXPECT_EQ(chances(3), (std::vector<std::int32_t>{0, 1, 2})) << "at least every round";
    system->general.alert.reset();
    system->population.reinforcements_enabled = false;
    EXPECT_TRUE(chances(25).empty());
}

TEST_F(FloorEvents, NoReinforcementWithANegativeCount)
{
    order_list_t orders;
    std::weak_ptr<unit_t> nobody;
    std::int32_t view_refresh = 0;
    system->turn.round = 0;
    spawn_reinforcements(*system, orders, nobody, view_refresh);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(view_refresh, 0);
}

TEST_F(FloorEvents, TheSilenceEndsWithItsOrderEvenWithoutAnActor)
{
    order_list_t orders;
    std::weak_ptr<unit_t> nobody;
    std::optional<alert_like_state_t> silence = alert_like_state_t{.turns = 2};
    std::optional<alert_like_state_t> off;
    const state_end_t end{nobody, orders};
    EXPECT_FALSE(push_show_anacoustic(end, off));
    EXPECT_FALSE(push_show_anacoustic(end, silence));
    EXPECT_TRUE(orders.empty());
    EXPECT_TRUE(push_show_anacoustic(end, silence));
    EXPECT_FALSE(silence);
    ASSERT_EQ(orders.size(), 1u) << "the texts have no end line here";
    const auto& shown = dynamic_cast<const act::show_anacoustic_t&>(*orders.front());
    EXPECT_EQ(shown.target, 0u);
    EXPECT_FALSE(shown.on);
}

} // namespace
} // namespace pellmar::battle::logic::testing
