#pragma once

#include <string_view>

/// The fixed pipeline in GLSL. The upper-case names in it are defined for each program.
namespace platform::gl::glsl {

/// For both stages: the constants, lighting and fog.
extern const std::string_view kCommon;

extern const std::string_view kVertexLibrary;
extern const std::string_view kVertexMain;
extern const std::string_view kPixelLibrary;
extern const std::string_view kPixelMain;

} // namespace platform::gl::glsl
