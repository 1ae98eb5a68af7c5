#include "support/platform/pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

testing::AssertionResult colour_near(D3DCOLOR actual, D3DCOLOR expected, int tolerance)
{
    for (const auto channel : {alpha_of, red_of, green_of, blue_of}) {
        if (std::abs(channel(actual) - channel(expected)) <= tolerance)
            continue;
        char text[64];
        std::snprintf(text, sizeof text, "%08X is not within %d of %08X", actual, tolerance,
                      expected);
        return testing::AssertionFailure() << text;
    }
    return testing::AssertionSuccess();
}

int count_pixels(const platform::Image& image, D3DCOLOR colour)
{
    return static_cast<int>(std::ranges::count(image.pixels, colour));
}

platform::Image test_pattern(int width, int height)
{
    platform::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.at(x, y) = D3DCOLOR_XRGB(x * 37 + 5, y * 59 + 9, (x + y) % 2 * 255);
    }
    return image;
}
