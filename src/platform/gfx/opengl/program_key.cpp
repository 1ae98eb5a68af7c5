#include "platform/gfx/opengl/program_key.h"

#include "platform/gfx/opengl/shader_constants.h"
#include "platform/gfx/opengl/vertex_attributes.h"

namespace platform::gl {

namespace {

std::uint8_t AttributeBits(const VertexLayout& layout)
{
    std::uint8_t bits = 0;
    for (std::size_t index = 0; index < std::size(kVertexAttributes); ++index) {
        if (layout.*kVertexAttributes[index].offset != VertexLayout::kAbsent)
            bits |= 1 << index;
    }
    return bits;
}

/// An operation that is off, or that wants a texture which is not there, passes the colour on.
ProgramKey::Operation OperationOf(std::uint32_t op, std::uint32_t first, std::uint32_t second,
                                  bool hasTexture)
{
    if (op == D3DTOP_SELECTARG1)
        second = D3DTA_CURRENT;
    if (op == D3DTOP_SELECTARG2)
        first = D3DTA_CURRENT;
    const bool wantsTexture = first == D3DTA_TEXTURE || second == D3DTA_TEXTURE;
    if (op == D3DTOP_DISABLE || (wantsTexture && !hasTexture))
        return {};
    return {static_cast<std::uint8_t>(op), static_cast<std::uint8_t>(first),
            static_cast<std::uint8_t>(second)};
}

void AddStages(ProgramKey& key, const DeviceState& state)
{
    bool ended = false;
    for (std::uint32_t index = 0; index < kBlendStageCount; ++index) {
        const StageStates& states = state.stages[index];
        ProgramKey::Stage& stage = key.stages[index];
        // An effect may read the coordinates of a stage that is off.
        stage.texCoordSet = static_cast<std::uint8_t>(states[D3DTSS_TEXCOORDINDEX]);
        stage.transformed =
            !key.pretransformed && states[D3DTSS_TEXTURETRANSFORMFLAGS] != D3DTTFF_DISABLE;

        ended = ended || states[D3DTSS_COLOROP] == D3DTOP_DISABLE;
        if (ended)
            continue;
        const bool hasTexture = state.textures[index] != nullptr;
        stage.colour = OperationOf(states[D3DTSS_COLOROP], states[D3DTSS_COLORARG1],
                                   states[D3DTSS_COLORARG2], hasTexture);
        stage.alpha = OperationOf(states[D3DTSS_ALPHAOP], states[D3DTSS_ALPHAARG1],
                                  states[D3DTSS_ALPHAARG2], hasTexture);
        stage.resultToTemp = states[D3DTSS_RESULTARG] == D3DTA_TEMP;
        ++key.stageCount;
    }
}

void AddLighting(ProgramKey& key, const DeviceState& state)
{
    const bool vertexColours = state.render[D3DRS_COLORVERTEX];
    key.lighting = true;
    key.normalize = state.render[D3DRS_NORMALIZENORMALS];
    key.diffuseFromVertex = vertexColours && state.layout.diffuse != VertexLayout::kAbsent;
    key.specularFromVertex = vertexColours && state.layout.specular != VertexLayout::kAbsent;
    key.lightCount = static_cast<std::uint8_t>(ActiveLightCount(state));
}

void AddFog(ProgramKey& key, const DeviceState& state)
{
    const auto& render = state.render;
    if (render[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
        const bool perspective = state.transforms[D3DTS_PROJECTION]._34 != 0.0f;
        key.fogSource = perspective ? FogSource::PixelDistance : FogSource::PixelDepth;
        key.fogMode = static_cast<std::uint8_t>(render[D3DRS_FOGTABLEMODE]);
    } else if (render[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE && !key.pretransformed) {
        key.fogSource =
            render[D3DRS_RANGEFOGENABLE] ? FogSource::VertexRange : FogSource::VertexDepth;
        key.fogMode = static_cast<std::uint8_t>(render[D3DRS_FOGVERTEXMODE]);
    } else {
        key.fogSource = FogSource::SpecularAlpha;
    }
}

} // namespace

ProgramKey ProgramKey::From(const DeviceState& state)
{
    const auto& render = state.render;
    ProgramKey key;
    key.attributes = AttributeBits(state.layout);
    key.pretransformed = state.layout.pretransformed;
    key.flat = render[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
    key.specular = render[D3DRS_SPECULARENABLE];
    key.clipPlane = !key.pretransformed && (render[D3DRS_CLIPPLANEENABLE] & 1) != 0;
    if (render[D3DRS_ALPHATESTENABLE])
        key.alphaFunction = static_cast<std::uint8_t>(render[D3DRS_ALPHAFUNC]);
    if (render[D3DRS_LIGHTING] && !key.pretransformed)
        AddLighting(key, state);
    if (render[D3DRS_FOGENABLE])
        AddFog(key, state);
    AddStages(key, state);
    return key;
}

} // namespace platform::gl
