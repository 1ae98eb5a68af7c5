#include "device/graphics/state_guards.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/vertices.h"

#include <algorithm>
#include <utility>

namespace {

/// No card goes beyond an anisotropy of 2 to this power.
constexpr int kMaxAnisotropyPower = 4;

D3DTEXTUREFILTERTYPE FilterOf(int setting)
{
    if (setting <= 0)
        return D3DTEXF_POINT;
    return setting == 1 ? D3DTEXF_LINEAR : D3DTEXF_ANISOTROPIC;
}

std::uint32_t AnisotropyOf(int setting)
{
    return 1u << (std::clamp(setting, 1, kMaxAnisotropyPower + 1) - 1);
}

} // namespace

void ApplyTextureFilterSettings(std::uint32_t lastSampler)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device)
        return;
    const int minification = AppSettings.TextureFilterMin;
    const int magnification = AppSettings.TextureFilterMag;
    for (std::uint32_t sampler = 0; sampler <= lastSampler && sampler < platform::kStageCount;
         ++sampler) {
        device->SetSamplerState(sampler, D3DSAMP_MINFILTER, FilterOf(minification));
        device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, FilterOf(magnification));
        device->SetSamplerState(sampler, D3DSAMP_MAXANISOTROPY,
                                AnisotropyOf(std::max(minification, magnification)));
    }
}

namespace pellmar::graphic {

D3DTEXTUREFILTERTYPE default_2d_filter()
{
    return AppSettings.display_scale == 1.0 ? D3DTEXF_POINT : D3DTEXF_LINEAR;
}

common_state_guard_t::common_state_guard_t()
    : render_states_{
          {D3DRS_CULLMODE, D3DCULL_CCW},
          {D3DRS_ZWRITEENABLE, true},
          {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
          {D3DRS_DEPTHBIAS, 0},
          {D3DRS_SLOPESCALEDEPTHBIAS, 0},
          {D3DRS_ALPHATESTENABLE, true},
          {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
          {D3DRS_ALPHAREF, 0},
          {D3DRS_ALPHABLENDENABLE, true},
      },
      sampler_states_{
          {1, D3DSAMP_MINFILTER, D3DTEXF_POINT},
          {1, D3DSAMP_MAGFILTER, D3DTEXF_POINT},
          {0, D3DSAMP_MIPFILTER, D3DTEXF_NONE},
          {1, D3DSAMP_MIPFILTER, D3DTEXF_NONE},
          {0, D3DSAMP_MIPMAPLODBIAS, 0},
          {1, D3DSAMP_MIPMAPLODBIAS, 0},
          {0, D3DSAMP_MAXMIPLEVEL, 0},
          {1, D3DSAMP_MAXMIPLEVEL, 0},
          {1, D3DSAMP_MAXANISOTROPY, 1},
      }
{
}

state_guard_t::state_guard_t()
    : fvf_(tl_vertex_t::fvf),
      render_states_{
          {D3DRS_LIGHTING, false},
          {D3DRS_SPECULARENABLE, false},
          {D3DRS_FOGENABLE, false},
          {D3DRS_ZENABLE, false},
      },
      sampler_states_{
          {0, D3DSAMP_MINFILTER, default_2d_filter()},
          {0, D3DSAMP_MAGFILTER, default_2d_filter()},
          {0, D3DSAMP_MAXANISOTROPY, 1},
          {0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
          {1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
          {0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
          {1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP},
          {0, D3DSAMP_ADDRESSW, D3DTADDRESS_WRAP},
          {1, D3DSAMP_ADDRESSW, D3DTADDRESS_WRAP},
          {0, D3DSAMP_BORDERCOLOR, 0},
          {1, D3DSAMP_BORDERCOLOR, 0},
      },
      blend_(*raw_blend_ex_t::preset(blend_id::alpha))
{
}

state_guard_3d_t::state_guard_3d_t()
    : render_states_{
          {D3DRS_LIGHTING, true},
          {D3DRS_ZENABLE, true},
          {D3DRS_AMBIENT},
          {D3DRS_SPECULARENABLE},
          {D3DRS_FOGENABLE},
          {D3DRS_FOGVERTEXMODE},
          {D3DRS_FOGTABLEMODE},
          {D3DRS_FOGCOLOR},
          {D3DRS_RANGEFOGENABLE},
          {D3DRS_FOGSTART},
          {D3DRS_FOGEND},
      },
      sampler_states_{
          {0, D3DSAMP_MINFILTER},
          {0, D3DSAMP_MAGFILTER},
          {0, D3DSAMP_MAXANISOTROPY},
      }
{
    ApplyTextureFilterSettings(0);
}

stage_state_t::stage_state_t()
    : stage_states_{
          {0, D3DTSS_CONSTANT, 0xFFFFFFFF},     {0, D3DTSS_COLORARG1, D3DTA_CONSTANT},
          {0, D3DTSS_COLOROP, D3DTOP_SUBTRACT}, {0, D3DTSS_COLORARG2, D3DTA_TEXTURE},
          {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
          {1, D3DTSS_COLORARG1, D3DTA_CURRENT}, {1, D3DTSS_COLOROP, D3DTOP_MODULATE},
          {1, D3DTSS_COLORARG2, D3DTA_DIFFUSE}, {1, D3DTSS_ALPHAARG1, D3DTA_CURRENT},
          {1, D3DTSS_ALPHAOP, D3DTOP_MODULATE}, {1, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
          {2, D3DTSS_COLOROP, D3DTOP_DISABLE},  {2, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
      }
{
}

auto_invert_texture01_t::auto_invert_texture01_t()
    : shaders_were_allowed_(std::exchange(mesh_shaders_allowed, false))
{
}

auto_invert_texture01_t::~auto_invert_texture01_t()
{
    mesh_shaders_allowed = shaders_were_allowed_;
}

} // namespace pellmar::graphic
