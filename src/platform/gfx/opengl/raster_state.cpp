#include "platform/gfx/opengl/raster_state.h"

#include "platform/gfx/texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <span>

namespace platform::gl {

namespace {

// In the order of the device's values, which start at 1.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};
constexpr GLenum kBlendOps[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT};
constexpr GLenum kComparisons[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
constexpr GLenum kStencilOps[] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                  GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};

constexpr std::uint32_t kStencilBits = 0xFF;

/// A value that is none of the table's counts as its first.
GLenum Translate(std::span<const GLenum> table, std::uint32_t value)
{
    return value - 1 < table.size() ? table[value - 1] : table.front();
}

RasterSetup::Blend BlendOf(const DeviceState& state)
{
    const auto& render = state.render;
    if (!render[D3DRS_ALPHABLENDENABLE])
        return {};
    const bool separate = render[D3DRS_SEPARATEALPHABLENDENABLE];
    return {true,
            Translate(kBlendOps, render[D3DRS_BLENDOP]),
            Translate(kBlendFactors, render[D3DRS_SRCBLEND]),
            Translate(kBlendFactors, render[D3DRS_DESTBLEND]),
            Translate(kBlendOps, render[separate ? D3DRS_BLENDOPALPHA : D3DRS_BLENDOP]),
            Translate(kBlendFactors, render[separate ? D3DRS_SRCBLENDALPHA : D3DRS_SRCBLEND]),
            Translate(kBlendFactors, render[separate ? D3DRS_DESTBLENDALPHA : D3DRS_DESTBLEND])};
}

RasterSetup::Depth DepthOf(const DeviceState& state)
{
    const auto& render = state.render;
    if (!render[D3DRS_ZENABLE])
        return {};
    return {true, render[D3DRS_ZWRITEENABLE] != 0, Translate(kComparisons, render[D3DRS_ZFUNC]),
            std::bit_cast<float>(render[D3DRS_SLOPESCALEDEPTHBIAS])};
}

RasterSetup::Stencil StencilOf(const DeviceState& state)
{
    const auto& render = state.render;
    if (!render[D3DRS_STENCILENABLE])
        return {};
    return {true,
            Translate(kComparisons, render[D3DRS_STENCILFUNC]),
            render[D3DRS_STENCILREF] & kStencilBits,
            render[D3DRS_STENCILMASK],
            render[D3DRS_STENCILWRITEMASK],
            Translate(kStencilOps, render[D3DRS_STENCILFAIL]),
            Translate(kStencilOps, render[D3DRS_STENCILZFAIL]),
            Translate(kStencilOps, render[D3DRS_STENCILPASS])};
}

/// Targets are drawn top row first, which makes what is clockwise on the screen OpenGL's front.
GLenum CulledFace(std::uint32_t mode)
{
    if (mode == D3DCULL_CCW)
        return GL_BACK;
    return mode == D3DCULL_CW ? GL_FRONT : 0;
}

void Switch(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void Set(const RasterSetup::Blend& blend)
{
    Switch(GL_BLEND, blend.enabled);
    if (!blend.enabled)
        return;
    glBlendEquationSeparate(blend.colourOp, blend.alphaOp);
    glBlendFuncSeparate(blend.colourSource, blend.colourDestination, blend.alphaSource,
                        blend.alphaDestination);
}

void Set(const RasterSetup::Depth& depth)
{
    Switch(GL_DEPTH_TEST, depth.enabled);
    glDepthMask(depth.write);
    Switch(GL_POLYGON_OFFSET_FILL, depth.slopeBias != 0.0f);
    glPolygonOffset(depth.slopeBias, 0.0f);
    if (depth.enabled)
        glDepthFunc(depth.function);
}

void Set(const RasterSetup::Stencil& stencil)
{
    Switch(GL_STENCIL_TEST, stencil.enabled);
    glStencilMask(stencil.writeMask);
    if (!stencil.enabled)
        return;
    glStencilFunc(stencil.function, stencil.reference, stencil.readMask);
    glStencilOp(stencil.onFail, stencil.onDepthFail, stencil.onPass);
}

void Set(const std::optional<RECT>& scissor)
{
    Switch(GL_SCISSOR_TEST, scissor.has_value());
    if (scissor)
        glScissor(scissor->left, scissor->top, scissor->width(), scissor->height());
}

void Set(const D3DVIEWPORT9& viewport)
{
    glViewport(viewport.X, viewport.Y, viewport.Width, viewport.Height);
    glDepthRange(viewport.MinZ, viewport.MaxZ);
}

void SetCulling(GLenum face)
{
    Switch(GL_CULL_FACE, face != 0);
    if (face != 0)
        glCullFace(face);
}

} // namespace

RasterSetup RasterSetup::From(const DeviceState& state)
{
    RasterSetup setup{.blend = BlendOf(state),
                      .depth = DepthOf(state),
                      .stencil = StencilOf(state),
                      .culledFace = CulledFace(state.render[D3DRS_CULLMODE]),
                      .clipPlane = (state.render[D3DRS_CLIPPLANEENABLE] & 1) != 0,
                      .viewport = state.viewport};
    if (state.render[D3DRS_SCISSORTESTENABLE])
        setup.scissor = intersection(state.scissor, state.renderTarget->bounds());
    if (state.layout.pretransformed) {
        setup.clipPlane = false;
        setup.viewport.MinZ = 0.0f;
        setup.viewport.MaxZ = 1.0f;
    }
    return setup;
}

RasterState::RasterState()
{
    glDisable(GL_DITHER);
    glFrontFace(GL_CCW);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

void RasterState::Apply(const RasterSetup& setup)
{
    const auto differs = [&](auto part) { return !known_ || setup.*part != applied_.*part; };
    if (differs(&RasterSetup::blend))
        Set(setup.blend);
    if (differs(&RasterSetup::depth))
        Set(setup.depth);
    if (differs(&RasterSetup::stencil))
        Set(setup.stencil);
    if (differs(&RasterSetup::scissor))
        Set(setup.scissor);
    if (differs(&RasterSetup::viewport))
        Set(setup.viewport);
    if (differs(&RasterSetup::culledFace))
        SetCulling(setup.culledFace);
    if (differs(&RasterSetup::clipPlane))
        Switch(GL_CLIP_DISTANCE0, setup.clipPlane);
    applied_ = setup;
    known_ = true;
}

void RasterState::OpenForWriting(const std::optional<RECT>& area)
{
    RasterSetup setup = applied_;
    setup.depth = {};
    setup.stencil = {};
    setup.scissor = area;
    Apply(setup);
}

} // namespace platform::gl
