#pragma once

#include "platform/math/vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// A text X file with that body.
std::vector<std::uint8_t> x_text(std::string_view body);

/// One of the X files in the package assimp-testmodels, which other people's exporters wrote.
std::vector<std::uint8_t> exported_x_file(std::string_view name);

/// A skinned triangle on the bones "base" and "tip": its corners (0,0,0), (0,2,0) and (1,1,0)
/// follow the base, the tip and both alike. In a second of ten ticks, "Slide" takes the tip from
/// x = 0 to 10 and "Lift" from z = 0 to 10; "Jerk" is the slide in one tick.
extern const std::string_view skinned_triangle;

/// Declares `Events` (set, mode, count, then tick, kind and value of each) and `Placement`.
extern const std::string_view game_templates;

testing::AssertionResult vector_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected,
                                     float tolerance = 1e-4f);

} // namespace support
