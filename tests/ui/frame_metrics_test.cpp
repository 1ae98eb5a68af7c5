// The frame measures of the menus, read from their data file.

#include "corex/files/data_files.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "ui/menu2/frame_resources.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FrameMetrics, MeasuresBeyondAnyPictureAreDamageAndAreNotUsed)
{
    support::test_files_t files;
    menu2::FrameMetrics written;
    written.corner_x = 12;
    written.inset = {4, 5, 6, 7};
    written.up_button = {0, -9};
    bytes_t file(sizeof written);
    std::memcpy(file.data(), static_cast<const void*>(&written), sizeof written);
    files.add(u"data\\mainFrame.dat", file);
    menu2::ReleaseFrameResources();
    EXPECT_EQ(menu2::GetFrameMetrics().corner_x, 12);
    EXPECT_EQ(menu2::GetFrameMetrics().up_button.y, -9);

    for (std::size_t at = 0; at < file.size(); at += 4)
        file[at + 3] = 0x5a; // every word some billions
    files.add(u"data\\mainFrame.dat", file);
    menu2::ReleaseFrameResources();
    const support::log_capture_t log;
    EXPECT_EQ(menu2::GetFrameMetrics().corner_x, 0);
    EXPECT_EQ(menu2::GetFrameMetrics().inset.right, 0);
    EXPECT_TRUE(log.contains("mainFrame.dat: measures beyond")) << log.text();
    menu2::ReleaseFrameResources();
}

} // namespace
