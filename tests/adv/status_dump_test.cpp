// The engine's status as the log shows it on request.

#include "adv/engine.h"
#include "adv/system_flags.h"
#include "support/adv/story_rig.h"

#include <gtest/gtest.h>

namespace {

TEST(StatusDump, NamesTheSavesBeforeTheFlags)
{
    support::story_rig_t rig;
    SaveStatusLines saves;
    saves.autoSave = u"save\\save101.dat";
    saves.headerRead = true;
    saves.size = 272;
    saves.version = 6;
    saves.major = 1;
    saves.minor = 2;
    saves.build = 345;
    saves.productName = "Wendrel";
    saves.fileName = "start";
    saves.label = "story_descent";
    SetSystemFlag(system_flag::disable_skip, true);
    DumpEngineStatus(saves);

    const std::vector<std::string> lines = rig.log.lines();
    const auto at = [&](std::string_view start) {
        const auto found = std::ranges::find_if(
            lines, [&](const std::string& line) { return line.find(start) != std::string::npos; });
        return found - lines.begin();
    };
    const std::string_view expected[] = {
        "AutoSave   : save\\save101.dat", "size       : 272", "version    : 6",
        "ProductVer : 1.2.345",           "ProductName: Wendrel", "filename   : start",
        "label      : story_descent",     "Flags      : LoadEnable SaveEnable RestartEnable DisableSkip",
        "ProcessStack: ",
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        ASSERT_LT(at(expected[i]), std::ssize(lines)) << expected[i] << "\n" << rig.log.text();
        if (i > 0) {
            EXPECT_GT(at(expected[i]), at(expected[i - 1])) << expected[i];
        }
    }
}

TEST(StatusDump, LeavesTheHeaderOutBeforeAnySaveWasRead)
{
    support::story_rig_t rig;
    DumpEngineStatus();
    EXPECT_TRUE(rig.log.contains("AutoSave   : "));
    EXPECT_FALSE(rig.log.contains("version    :"));
}

} // namespace
