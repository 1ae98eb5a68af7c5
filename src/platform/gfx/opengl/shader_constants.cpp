#include "platform/gfx/opengl/shader_constants.h"

#include "platform/gfx/opengl/state_groups.h"

#include <epoxy/gl.h>

#include <bit>
#include <cmath>

namespace platform::gl {

namespace {

enum Binding {
    kTransformBinding,
    kLightingBinding,
    kPixelBinding,
};

/// Stands for the slope of fog that starts and ends at one distance.
constexpr float kSheerFogSlope = 1e20f;

/// The game has pixel centres on integers and OpenGL halfway between: this is where the half goes
/// back.
D3DXVECTOR4 PixelToClip(const D3DVIEWPORT9& viewport)
{
    const float scaleX = 2.0f / viewport.Width;
    const float scaleY = -2.0f / viewport.Height;
    return {scaleX, scaleY, (0.5f - viewport.X) * scaleX - 1.0f,
            (0.5f - viewport.Y) * scaleY + 1.0f};
}

TransformConstants TransformsOf(const DeviceState& state)
{
    const auto& transforms = state.transforms;
    TransformConstants block;
    block.world = transforms[D3DTS_WORLD];
    block.worldView = block.world * transforms[D3DTS_VIEW];
    block.worldViewProjection = block.worldView * transforms[D3DTS_PROJECTION];
    // A flattened object has no inverse; its own axes are then the best there is.
    const auto inverse = D3DXMatrixInverse(block.worldView);
    block.normalToView = inverse ? D3DXMatrixTranspose(*inverse) : block.worldView;
    for (std::uint32_t stage = 0; stage < kBlendStageCount; ++stage)
        block.stageMatrix[stage] = transforms[D3DTS_TEXTURE0 + stage];
    block.userClipPlane = state.clipPlane;
    block.pixelToClip = PixelToClip(state.viewport);
    return block;
}

bool Shines(const DeviceState& state, std::uint32_t slot)
{
    const D3DLIGHT9& light = state.lights[slot];
    return state.lightsEnabled[slot] && light.Type >= D3DLIGHT_POINT &&
           light.Type <= D3DLIGHT_DIRECTIONAL;
}

LightingConstants::Light InViewSpace(const D3DLIGHT9& light, const D3DXMATRIX& view)
{
    const D3DXVECTOR3 place = D3DXVec3Transform(light.Position, view).xyz();
    const D3DXVECTOR3 direction = D3DXVec3Normalize(D3DXVec3TransformNormal(light.Direction, view));
    return {light.Diffuse,
            light.Specular,
            light.Ambient,
            {place, light.Type == D3DLIGHT_DIRECTIONAL ? 0.0f : 1.0f},
            {direction, light.Type == D3DLIGHT_SPOT ? 1.0f : 0.0f},
            {light.Attenuation0, light.Attenuation1, light.Attenuation2, light.Range},
            {std::cos(light.Theta / 2), std::cos(light.Phi / 2), light.Falloff, 0.0f}};
}

LightingConstants LightingOf(const DeviceState& state)
{
    const D3DMATERIAL9& material = state.material;
    LightingConstants block{.materialDiffuse = material.Diffuse,
                            .materialAmbient = material.Ambient,
                            .materialSpecular = material.Specular,
                            .materialEmissive = material.Emissive,
                            .ambientLight = D3DXCOLOR(state.render[D3DRS_AMBIENT]),
                            .materialPower = material.Power};
    std::uint32_t count = 0;
    for (std::uint32_t slot = 0; slot < kLightSlotCount && count < kMaxActiveLights; ++slot)
        if (Shines(state, slot))
            block.lights[count++] = InViewSpace(state.lights[slot], state.transforms[D3DTS_VIEW]);
    block.lightCount = count;
    return block;
}

} // namespace

std::uint32_t ActiveLightCount(const DeviceState& state)
{
    std::uint32_t count = 0;
    for (std::uint32_t slot = 0; slot < kLightSlotCount && count < kMaxActiveLights; ++slot)
        count += Shines(state, slot) ? 1 : 0;
    return count;
}

namespace {

PixelConstants PixelConstantsOf(const DeviceState& state)
{
    const auto& render = state.render;
    const auto fogStart = std::bit_cast<float>(render[D3DRS_FOGSTART]);
    const auto fogEnd = std::bit_cast<float>(render[D3DRS_FOGEND]);
    PixelConstants block{.textureFactor = D3DXCOLOR(render[D3DRS_TEXTUREFACTOR]),
                         .fogColour = D3DXCOLOR(render[D3DRS_FOGCOLOR]),
                         .fogEnd = fogEnd,
                         .fogSlope =
                             fogEnd == fogStart ? kSheerFogSlope : 1.0f / (fogEnd - fogStart),
                         .fogDensity = std::bit_cast<float>(render[D3DRS_FOGDENSITY]),
                         .alphaReference = static_cast<float>(render[D3DRS_ALPHAREF] & 0xFF),
                         .depthBias = std::bit_cast<float>(render[D3DRS_DEPTHBIAS])};
    for (std::uint32_t stage = 0; stage < kBlendStageCount; ++stage)
        block.stageConstant[stage] = D3DXCOLOR(state.stages[stage][D3DTSS_CONSTANT]);
    return block;
}

template <class Block>
void Allocate(Binding binding, GLuint buffer, const Block& block)
{
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof block, &block, GL_DYNAMIC_DRAW);
}

} // namespace

ShaderConstants::ShaderConstants()
{
    glGenBuffers(buffers_.size(), buffers_.data());
    Allocate(kTransformBinding, buffers_[kTransformBinding], transforms_);
    Allocate(kLightingBinding, buffers_[kLightingBinding], lighting_);
    Allocate(kPixelBinding, buffers_[kPixelBinding], pixel_);
}

ShaderConstants::~ShaderConstants()
{
    glDeleteBuffers(buffers_.size(), buffers_.data());
}

template <class Block>
void ShaderConstants::Upload(int binding, Block& uploaded, const Block& block)
{
    if (block == uploaded)
        return;
    uploaded = block;
    glBindBuffer(GL_UNIFORM_BUFFER, buffers_[binding]);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
}

void ShaderConstants::Update(const DeviceState& state, std::uint32_t changedGroups)
{
    if (changedGroups & (group::kTransforms | group::kTarget))
        Upload(kTransformBinding, transforms_, TransformsOf(state));
    if (changedGroups & (group::kRenderStates | group::kStages))
        Upload(kPixelBinding, pixel_, PixelConstantsOf(state));

    // Most drawing is unlit, so changes to the lights wait for a draw that needs them.
    lightingStale_ = lightingStale_ || (changedGroups & group::kLights);
    if (!state.render[D3DRS_LIGHTING] || state.layout.pretransformed)
        return;
    if (lightingStale_ || lighting_.ambientLight != D3DXCOLOR(state.render[D3DRS_AMBIENT]))
        Upload(kLightingBinding, lighting_, LightingOf(state));
    lightingStale_ = false;
}

} // namespace platform::gl
