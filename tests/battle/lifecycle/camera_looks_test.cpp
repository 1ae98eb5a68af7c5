// How far off the camera stands to frame the bosses on screens of other shapes.

#include "battle/camera_looks.h"
#include "corex/app_settings.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pellmar::battle {
namespace {

TEST(CameraLooks, ANarrowerScreenThanTheGameStartedOnFramesFromFurtherOff)
{
    const float kept_started = AppSettings.display_aspect;
    const double kept_current = AppSettings.aspect;
    struct case_t {
        float started;
        double current;
        float distance;
    };
    const case_t cases[] = {
        {16.0f / 9.0f, 16.0 / 9.0, 10.0f},   // the same screen
        {16.0f / 9.0f, 21.0 / 9.0, 10.0f},   // a wider one
        {16.0f / 9.0f, 4.0 / 3.0, 12.8645f}, // narrower than 16:9, bent further
        {16.0f / 9.0f, 16.0 / 10.0, 11.1598f},
        {21.0f / 9.0f, 16.0 / 9.0, 11.6741f}, // 16:9 itself is not bent
    };
    for (const case_t& c : cases) {
        AppSettings.display_aspect = c.started;
        AppSettings.aspect = c.current;
        EXPECT_NEAR(framed_distance(10.0f), c.distance, 1e-3) << c.started << " on " << c.current;
    }
    EXPECT_TRUE(std::isnan(framed_distance(std::nanf(""))));
    AppSettings.display_aspect = kept_started;
    AppSettings.aspect = kept_current;
}

} // namespace
} // namespace pellmar::battle
