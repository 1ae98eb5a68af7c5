#include "corex/app_settings.h"
#include "device/graphics/texture.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"
#include "system/staff_roll.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace {

/// The line heights of the five sizes, without fonts.
constexpr std::array<double, staff_font_count> heights = {60, 48, 28, 20, 16};
constexpr double screen_travel = 2 * 720; // twice the screen's height

struct record_t {
    std::int32_t type;
    std::int32_t value;
    char alignment = 0;
    std::string_view text = {};
};

bytes_t file_of(std::initializer_list<record_t> records)
{
    bytes_t file;
    for (const record_t& r : records) {
        std::uint8_t bytes[staff_record::size] = {};
        std::memcpy(bytes, &r.type, 4);
        std::memcpy(bytes + 4, &r.value, 4);
        bytes[8] = static_cast<std::uint8_t>(r.alignment);
        if (!r.text.empty())
            std::memcpy(bytes + 9, r.text.data(), r.text.size());
        file.insert(file.end(), bytes, bytes + sizeof bytes);
    }
    return file;
}

class StaffRollTest : public testing::Test {
protected:
    StaffRollTest() { AppSettings = {}; }
    ~StaffRollTest() override { AppSettings = {}; }

    CStaffRoll roll{heights};
    support::log_capture_t log;
};

TEST_F(StaffRollTest, RefusesFilesWithoutWholeRecordsOrHeight)
{
    const bytes_t two = file_of({{staff_record::duration, 1000}, {staff_record::end, 10}});
    ASSERT_EQ(two.size(), 530u);
    EXPECT_TRUE(LayOutStaffRoll(roll, two));

    bytes_t odd = two;
    odd.push_back(0);
    CStaffRoll other(heights);
    EXPECT_FALSE(LayOutStaffRoll(other, odd));
    EXPECT_TRUE(log.contains("SSRData load error(size:531 265)"));
    EXPECT_FALSE(LayOutStaffRoll(other, {}));

    // Every time is a share of the height: a roll of none cannot be timed, and is refused.
    log.clear();
    EXPECT_FALSE(LayOutStaffRoll(other, file_of({{staff_record::duration, 1000},
                                                 {staff_record::end, 0}})));
    EXPECT_TRUE(log.contains("SSRData load error(height"));
}

TEST_F(StaffRollTest, TimesLinesBySharesOfTheHeight)
{
    // 60 for the line and 40 of space: the line starts at once, the end is at the full duration.
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::time_origin, 250},
                                              {staff_record::duration, 1000},
                                              {10, 0, 'C', "Wendrel"},
                                              {staff_record::space, 40},
                                              {staff_record::end, 0}})));
    ASSERT_EQ(roll.pending_lines.size(), 1u);
    const CStaffRoll::Line& line = roll.pending_lines[0];
    EXPECT_EQ(line.text, "Wendrel");
    EXPECT_DOUBLE_EQ(line.start, 250);
    EXPECT_DOUBLE_EQ(line.end, 1000 * screen_travel / 100 + 250);
    EXPECT_DOUBLE_EQ(roll.end_time, 1250);
}

TEST_F(StaffRollTest, SpacesGrowByTheirScaledValueWithoutRounding)
{
    // At a display scale of 1.25 a space of 15 is 18.75 pixels and an end of 1 is 1.25: the
    // height is 80, so the line after the space starts at 18.75 / 80 of the duration.
    AppSettings.display_scale = 1.25;
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::duration, 1000},
                                              {staff_record::space, 15},
                                              {10, 0, 'C', "after"},
                                              {staff_record::end, 1}})));
    ASSERT_EQ(roll.pending_lines.size(), 1u);
    EXPECT_DOUBLE_EQ(roll.pending_lines[0].start, 1000 * 18.75 / 80);
    EXPECT_DOUBLE_EQ(roll.end_time, 1000);
}

TEST_F(StaffRollTest, AnOriginBeforeTheMusicShortensTheDuration)
{
    roll.music_start = 300;
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::time_origin, 100},
                                              {staff_record::duration, 1000},
                                              {staff_record::space, 50},
                                              {11, 0, 'C', "later"},
                                              {staff_record::end, 2}})));
    ASSERT_EQ(roll.pending_lines.size(), 1u);
    // The origin is 200 ms in the past: the roll starts now and has 800 ms left for 100 pixels.
    EXPECT_DOUBLE_EQ(roll.pending_lines[0].start, 800.0 * 50 / 100);
    EXPECT_DOUBLE_EQ(roll.end_time, 800);
}

TEST_F(StaffRollTest, ASecondEndAndUnknownRecordsAreLoggedAndSkipped)
{
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::duration, 1000},
                                              {staff_record::end, 10},
                                              {staff_record::space, 10},
                                              {77, 0},
                                              {staff_record::end, 10}})));
    EXPECT_DOUBLE_EQ(roll.end_time, 1000);
    EXPECT_TRUE(log.contains("EndingData Error!"));
    EXPECT_TRUE(log.contains("font time error(30.000000 - 10.000000)"));
}

TEST_F(StaffRollTest, TheTextOfARecordEndsWithinIt)
{
    bytes_t file = file_of({{staff_record::duration, 1000}, {10, 0, 'C', ""}, {staff_record::end, 0}});
    // The text field of the line is full, with no terminator.
    std::memset(file.data() + staff_record::size + 9, 'a', staff_record::text_size);
    ASSERT_TRUE(LayOutStaffRoll(roll, file));
    ASSERT_EQ(roll.pending_lines.size(), 1u);
    EXPECT_EQ(roll.pending_lines[0].text, std::string(staff_record::text_size, 'a'));
}

TEST_F(StaffRollTest, ShowsALineFromItsStartToItsEnd)
{
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::duration, 1000},
                                              {10, 0, 'C', "one"},
                                              {staff_record::end, 40}})));
    const double end = roll.pending_lines[0].end;
    roll.offset = 10;
    roll.end_time = staff_never; // keeps the clock from stopping at the roll's end
    EXPECT_FALSE(roll.Draw());
    EXPECT_EQ(roll.active_lines.size(), 1u);
    roll.offset = end;
    roll.Draw();
    EXPECT_TRUE(roll.active_lines.empty());
}

class StaffRollPictureTest : public GraphicsTest {
protected:
    StaffRollPictureTest() : GraphicsTest(1280, 720) { AppSettings = {}; }
    ~StaffRollPictureTest() override { AppSettings = {}; }

    support::sample_files_t sample;
    support::log_capture_t log;
};

TEST_F(StaffRollPictureTest, UnsetValuesStartAtZero)
{
    CStaffRoll roll;
    ASSERT_TRUE(roll.fonts[0]);
    // A fixed picture with no end of its own, and a first line with no known alignment.
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::duration, 1000},
                                              {staff_record::fixed_left, 500, 0, "staff_moon"},
                                              {10, 0, 'X', "astray"},
                                              {11, 0, 'L', "left"},
                                              {12, 0, '?', "astray too"},
                                              {staff_record::end, 10}})));
    ASSERT_EQ(roll.pending_images.size(), 1u);
    EXPECT_EQ(roll.pending_images[0].end, 0);
    EXPECT_EQ(roll.pending_images[0].fade_out, 0);
    ASSERT_EQ(roll.pending_lines.size(), 3u);
    EXPECT_EQ(roll.pending_lines[0].x, 0);
    EXPECT_GT(roll.pending_lines[1].x, 0);
    EXPECT_EQ(roll.pending_lines[2].x, roll.pending_lines[1].x);
    EXPECT_TRUE(log.contains("font pos err(X)"));
}

TEST_F(StaffRollPictureTest, AFixedPictureEndsWhereItsEndRecordStands)
{
    CStaffRoll roll;
    ASSERT_TRUE(LayOutStaffRoll(roll, file_of({{staff_record::duration, 1000},
                                              {staff_record::fixed_right, 500, 0, "staff_moon"},
                                              {staff_record::space, 50},
                                              {staff_record::fixed_end, 300, 0, "staff_moon"},
                                              {staff_record::end, 50},
                                              {20, 0, 0, "no_such_picture"}})));
    ASSERT_EQ(roll.pending_images.size(), 1u);
    const CStaffRoll::Image& moon = roll.pending_images[0];
    EXPECT_DOUBLE_EQ(moon.end, 500);
    EXPECT_DOUBLE_EQ(moon.fade_in, 500);
    EXPECT_DOUBLE_EQ(moon.fade_out, 300);
    EXPECT_EQ(moon.x, 1280 - static_cast<int>(moon.texture->sourceWidth));
    EXPECT_TRUE(log.contains("staffroll visual load error(no_such_picture)"));
}

} // namespace
