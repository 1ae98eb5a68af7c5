#pragma once

#include "platform/gfx/device_state.h"
#include "platform/gfx/opengl/object_pool.h"

#include <array>
#include <map>

namespace platform::gl {

/// What the shaders sample: a texture and a sampler on each unit. The stages have the first units,
/// and an effect's textures those that follow.
class TextureUnits {
public:
    static constexpr unsigned kCount = kEditingUnit;

    explicit TextureUnits(std::uint32_t maxAnisotropy);
    TextureUnits(const TextureUnits&) = delete;
    TextureUnits& operator=(const TextureUnits&) = delete;
    ~TextureUnits();

    /// A null texture samples as opaque black.
    void Bind(unsigned unit, Texture* texture, const SamplerStates& sampler);

private:
    struct Unit {
        std::uint64_t texture = 0;
        SamplerStates sampler{};
    };

    unsigned SamplerFor(const SamplerStates& states);

    std::uint32_t maxAnisotropy_;
    std::array<Unit, kCount> units_;
    std::map<SamplerStates, unsigned> samplers_;
};

} // namespace platform::gl
