#include "platform/clock.h"

#include "platform/timers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace platform {
namespace {

class VirtualTime : public testing::Test {
protected:
    VirtualTime() { install_clock(clock); }
    ~VirtualTime() override { install_clock(nullptr); }

    void pass(double seconds)
    {
        clock->advance(seconds);
        run_due_timers();
    }

    std::shared_ptr<virtual_clock_t> clock = std::make_shared<virtual_clock_t>();
};

TEST_F(VirtualTime, TheCalendarFollowsTheClockWhichNeverGoesBack)
{
    host_clock().sleep(59 * 86400 + 61.25);
    clock->advance(-5);
    const calendar_time_t leap_day{2024, 2, 4, 29, 12, 1, 1, 250};
    EXPECT_EQ(local_time(), leap_day);
    EXPECT_EQ(file_time_from_utc(leap_day), host_clock().now());
}

TEST_F(VirtualTime, AnyStoredTimeConverts)
{
    EXPECT_EQ(local_time(std::numeric_limits<file_time_t>::min()).year, 1601);
    EXPECT_EQ(local_time(std::numeric_limits<file_time_t>::max()).year, 9999);
    EXPECT_EQ(utc_time(file_time_of_unix_epoch), (calendar_time_t{1970, 1, 4, 1}));
}

TEST_F(VirtualTime, TimersDropMissedTicksAndSurviveTheirCallbacks)
{
    std::string fired;
    timer_id_t victim = 0;
    timer_id_t late = 0;
    const timer_id_t steady = set_timer(1, [&](timer_id_t) { fired += 's'; });
    set_timer(2, [&](timer_id_t self) {
        kill_timer(self);
        kill_timer(victim);
        late = set_timer(0, [&](timer_id_t) { fired += 'l'; });
        fired += 'k';
    });
    victim = set_timer(2, [&](timer_id_t) { fired += 'v'; });

    pass(0.25);
    EXPECT_EQ(fired, "");
    EXPECT_EQ(seconds_until_next_timer(), 0.75);
    pass(10);
    EXPECT_EQ(fired, "sk");
    pass(0.5);
    EXPECT_EQ(fired, "skl");

    EXPECT_TRUE(kill_timer(steady));
    EXPECT_TRUE(kill_timer(late));
    EXPECT_FALSE(kill_timer(victim));
    EXPECT_FALSE(seconds_until_next_timer());
}

} // namespace
} // namespace platform
