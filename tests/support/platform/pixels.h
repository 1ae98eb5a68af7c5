#pragma once

#include "platform/gfx/image.h"

#include <gtest/gtest.h>

/// For EXPECT_TRUE: no channel of the two colours differs by more than
/// `tolerance`.
testing::AssertionResult colour_near(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 1);

/// How many pixels have exactly that colour.
int count_pixels(const platform::Image& image, D3DCOLOR colour);

/// An opaque picture in which no two neighbouring pixels are alike.
platform::Image test_pattern(int width, int height);
