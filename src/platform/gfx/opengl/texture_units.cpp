#include "platform/gfx/opengl/texture_units.h"

#include "platform/gfx/texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>

namespace platform::gl {

namespace {

GLint WrapMode(std::uint32_t address)
{
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
    }
}

bool IsSmooth(std::uint32_t filter)
{
    return filter >= D3DTEXF_LINEAR;
}

GLint MinificationFilter(std::uint32_t filter, std::uint32_t mipFilter)
{
    if (mipFilter == D3DTEXF_NONE)
        return IsSmooth(filter) ? GL_LINEAR : GL_NEAREST;
    if (IsSmooth(mipFilter))
        return IsSmooth(filter) ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return IsSmooth(filter) ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

void Configure(GLuint sampler, const SamplerStates& states)
{
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, WrapMode(states[D3DSAMP_ADDRESSU]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, WrapMode(states[D3DSAMP_ADDRESSV]));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, WrapMode(states[D3DSAMP_ADDRESSW]));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                        IsSmooth(states[D3DSAMP_MAGFILTER]) ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        MinificationFilter(states[D3DSAMP_MINFILTER], states[D3DSAMP_MIPFILTER]));
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS,
                        std::bit_cast<float>(states[D3DSAMP_MIPMAPLODBIAS]));
    if (states[D3DSAMP_MAXMIPLEVEL] > 0)
        glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, states[D3DSAMP_MAXMIPLEVEL]);

    const D3DXCOLOR border(states[D3DSAMP_BORDERCOLOR]);
    const float channels[] = {border.r, border.g, border.b, border.a};
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, channels);
}

} // namespace

TextureUnits::TextureUnits(std::uint32_t maxAnisotropy) : maxAnisotropy_(maxAnisotropy)
{
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

TextureUnits::~TextureUnits()
{
    for (const auto& [states, sampler] : samplers_)
        glDeleteSamplers(1, &sampler);
}

void TextureUnits::Bind(unsigned unit, Texture* texture, const SamplerStates& sampler)
{
    if (texture && !texture->object().alive())
        texture = nullptr;
    if (texture && sampler[D3DSAMP_MIPFILTER] != D3DTEXF_NONE)
        texture->RefreshMips();

    Unit& bound = units_[unit];
    const std::uint64_t serial = texture ? texture->object().serial() : 0;
    if (serial != bound.texture) {
        const GLuint name = texture ? texture->object().name() : 0;
        const bool cube = texture && texture->isCube();
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, cube ? 0 : name);
        glBindTexture(GL_TEXTURE_CUBE_MAP, cube ? name : 0);
        bound.texture = serial;
    }
    if (sampler != bound.sampler) {
        glBindSampler(unit, SamplerFor(sampler));
        bound.sampler = sampler;
    }
}

unsigned TextureUnits::SamplerFor(const SamplerStates& states)
{
    GLuint& sampler = samplers_[states];
    if (sampler != 0)
        return sampler;

    glGenSamplers(1, &sampler);
    Configure(sampler, states);
    const bool anisotropic = states[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC ||
                             states[D3DSAMP_MAGFILTER] == D3DTEXF_ANISOTROPIC;
    const std::uint32_t anisotropy = std::min(states[D3DSAMP_MAXANISOTROPY], maxAnisotropy_);
    if (anisotropic && anisotropy > 1)
        glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    return sampler;
}

} // namespace platform::gl
