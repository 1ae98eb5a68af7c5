// What playtest --stats tells of a run, as the benchmarks read it.

#include "support/platform/playtest_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr char title_play[] = R"(
allow_quit()
while top() ~= "Title" do
    frames(1)
end
frames(1)
)";

// The benchmarks start the game from a program that has held far more than the game does (the
// load screens' benchmarks run before the start's): the game's peak is its own all the same.
TEST(PlayStatistics, PeakIsTheGamesOwnAfterAStarterThatHeldMore)
{
    constexpr std::size_t held_mib = 1536;
    std::vector<char> ballast(held_mib << 20);
    for (std::size_t at = 0; at < ballast.size(); at += 4096)
        ballast[at] = 1;

    const support::play_script_file_t play(title_play);
    const auto statistics = support::run_playtest({play.path()});
    ASSERT_TRUE(statistics) << "the game did not reach the title";
    EXPECT_GT(statistics->peak_mib, 16);
    EXPECT_LT(statistics->peak_mib, held_mib) << "the starter's own peak was reported";
    EXPECT_EQ(ballast[4096], 1);
}

} // namespace
