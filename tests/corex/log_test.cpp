#include "corex/log.h"

#include "corex/hresult_text.h"
#include "corex/log_stream.h"
#include "corex/system_report.h"
#include "support/corex/log_capture.h"
#include "support/platform/temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

namespace {

using testing::MatchesRegex;

TEST(Log, WritesUtf16LinesToAFreshFileUnlessSilenced)
{
    const support::temp_folder_t folder;
    folder.write("logs/game.log", "left from the last run");
    ASSERT_TRUE(OpenLog(folder.game_path("logs/game.log")));
    LogPrintA(932, "\x95\x5C", false);
    {
        const log_silence_t silence;
        LogPrint(u"unheard");
    }
    debug_printf_narrow("%d\n%s", 1, "é");
    CloseLog();

    const std::u16string expected = u"\uFEFF表1\r\né\r\n";
    EXPECT_EQ(folder.read("logs/game.log"),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
}

TEST(Log, ALinkInItsPlaceIsReplacedAndWhatItPointsAtKept)
{
    const support::temp_folder_t folder;
    folder.write("precious.txt", "not a log");
    std::filesystem::create_directories(folder / "logs");
    std::filesystem::create_symlink(folder / "precious.txt", folder / "logs/game.log");
    ASSERT_TRUE(OpenLog(folder.game_path("logs/game.log")));
    LogPrint(u"line");
    CloseLog();
    EXPECT_EQ(folder.read("precious.txt"), "not a log");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "logs/game.log"));
    const std::u16string expected = u"\uFEFFline\r\n";
    EXPECT_EQ(folder.read("logs/game.log"),
              std::string(reinterpret_cast<const char*>(expected.data()), expected.size() * 2));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "logs"),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";
}

TEST(Log, AnErrorLineNamesItsSource)
{
    const support::log_capture_t log;
    pellmar::LOG::error() << u"unit " << -3 << ' ' << 4000000000u << " at " << 1.5 << u' '
                          << pellmar::LOG::hex(-2) << log_end_line;
    EXPECT_THAT(log.text(), MatchesRegex(".*log_test.cpp\\([0-9]+\\): error: "
                                         "unit -3 4000000000 at 1.5 fffffffe\n"));
}

TEST(Log, LinesOfSeveralThreadsDoNotMix)
{
    const support::log_capture_t log;
    const auto write = [](char letter) {
        for (int i = 0; i < 300; ++i)
            pellmar::LOG::get_stream() << letter << letter << letter << log_end_line;
    };
    {
        const std::jthread a(write, 'a');
        const std::jthread b(write, 'b');
    }
    EXPECT_THAT(log.lines(),
                testing::AllOf(testing::SizeIs(600), testing::Each(testing::AnyOf("aaa", "bbb"))));
}

TEST(Log, OnlyFailedResultsAreReported)
{
    const support::log_capture_t log;
    log_if_failed("Present", 1);
    log_if_failed("Present", static_cast<std::int32_t>(0x88760868));
    log_if_failed("Reset", static_cast<std::int32_t>(0x8badf00d));
    EXPECT_EQ(log.text(), "Present: D3DERR_DEVICELOST\nReset: Error (0x8badf00d)\n");
}

TEST(Log, TheSystemReportDescribesThisMachine)
{
    const support::log_capture_t log;
    LogSystemReport();
    EXPECT_THAT(log.text(), testing::ContainsRegex("Memory: [0-9.]+[MGT]B\nDrive: "));
    EXPECT_GT(GetDriveInfo(BuildSystemReport().preselected_drive).total_bytes, 0u);
    EXPECT_EQ(GetDriveInfo(26).total_bytes, 0u);
    EXPECT_EQ(FormatProcessorClock(99999), "999.99MHz");
    EXPECT_EQ(FormatProcessorClock(305999), "3.05GHz");
}

} // namespace
