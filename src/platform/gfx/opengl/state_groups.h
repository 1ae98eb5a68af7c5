#pragma once

#include <cstdint>

/// The groups that the device sorts its changes into, so that a draw can pass over the rest.
namespace platform::gl::group {

inline constexpr std::uint32_t kRenderStates = 1 << 0;
inline constexpr std::uint32_t kStages = 1 << 1;
inline constexpr std::uint32_t kTextures = 1 << 2;
inline constexpr std::uint32_t kTransforms = 1 << 3; ///< With the clip plane.
inline constexpr std::uint32_t kLights = 1 << 4;     ///< With the material.
inline constexpr std::uint32_t kTarget = 1 << 5;     ///< With the viewport and scissor rectangle.
inline constexpr std::uint32_t kLayout = 1 << 6;
inline constexpr std::uint32_t kEffect = 1 << 7;

} // namespace platform::gl::group
