#pragma once

#include "platform/gfx/effect.h"
#include "platform/gfx/opengl/program_key.h"

#include <string>

namespace platform::gl {

struct ShaderText {
    std::string vertex;
    std::string pixel;
};

/// Writes the two shaders for a combination of states, with an effect's pass worked in if given
/// one.
ShaderText BuildShaders(const ProgramKey& key, const EffectSource* effect, const EffectPass* pass);

} // namespace platform::gl
