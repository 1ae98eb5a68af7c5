#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/format.h"
#include "platform/gfx/results.h"
#include "platform/math/color.h"
#include "platform/math/projection.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <string>

enum D3DLIGHTTYPE : std::uint32_t {
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT,
    D3DLIGHT_DIRECTIONAL,
};

/// A light in world space. Colours may be negative: only the sum of all lights
/// is clamped.
struct D3DLIGHT9 {
    D3DLIGHTTYPE Type{};
    D3DXCOLOR Diffuse{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXCOLOR Specular{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXCOLOR Ambient{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 Position{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 Direction{0.0f, 0.0f, 0.0f};
    float Range = 0.0f;
    float Falloff = 0.0f;
    float Attenuation0 = 0.0f;
    float Attenuation1 = 0.0f;
    float Attenuation2 = 0.0f;
    float Theta = 0.0f; ///< Full angle of a spot's inner cone.
    float Phi = 0.0f;   ///< Full angle of a spot's outer cone.

    bool operator==(const D3DLIGHT9&) const = default;
};

struct D3DMATERIAL9 {
    D3DXCOLOR Diffuse{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXCOLOR Ambient{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXCOLOR Specular{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXCOLOR Emissive{0.0f, 0.0f, 0.0f, 0.0f};
    float Power = 0.0f;

    bool operator==(const D3DMATERIAL9&) const = default;
};

struct D3DDISPLAYMODE {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t RefreshRate = 0; ///< 0 when it is not known.
    D3DFORMAT Format = D3DFMT_X8R8G8B8;
};

inline constexpr std::uint32_t D3DPRESENT_INTERVAL_DEFAULT = 0; ///< Wait for the retrace.
inline constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

/// What the back buffer is to be like. The device writes back what it really
/// made: the window's size for a size of 0, X8R8G8B8 and D24S8.
struct D3DPRESENT_PARAMETERS {
    std::uint32_t BackBufferWidth = 0;
    std::uint32_t BackBufferHeight = 0;
    D3DFORMAT BackBufferFormat = D3DFMT_UNKNOWN;
    bool Windowed = true;
    bool EnableAutoDepthStencil = true;
    D3DFORMAT AutoDepthStencilFormat = D3DFMT_D16;
    std::uint32_t FullScreen_RefreshRateInHz = 0;
    std::uint32_t PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
};

enum D3DDEVTYPE : std::uint32_t {
    D3DDEVTYPE_HAL = 1, ///< A graphics card.
    D3DDEVTYPE_REF = 2, ///< A software renderer.
    D3DDEVTYPE_NULLREF = 4,
};

/// The limits that differ from one machine to the next. Mip maps, the scissor
/// test, the per-stage constant, float targets and shaders are always there.
struct D3DCAPS9 {
    D3DDEVTYPE DeviceType = D3DDEVTYPE_HAL;
    std::uint32_t MaxTextureWidth = 0;
    std::uint32_t MaxTextureHeight = 0;
    std::uint32_t MaxAnisotropy = 1;
    std::uint32_t MaxActiveLights = 0;
    std::uint32_t ShaderVersionMajor = 0; ///< Of the shading language.
    std::uint32_t ShaderVersionMinor = 0;
};

/// The renderer in its own words.
struct D3DADAPTER_IDENTIFIER9 {
    std::string Description;
    std::string Driver;
    std::string DriverVersion;
};
