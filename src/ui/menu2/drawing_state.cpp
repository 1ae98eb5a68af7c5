#include "ui/menu2/drawing_state.h"

#include "device/graphics/application.h"
#include "device/graphics/texture.h"

#include <algorithm>

namespace menu2 {

FullSizeTextures::FullSizeTextures() : saved_divisor_(std::exchange(texture_reduction_divisor, 1))
{
}

FullSizeTextures::~FullSizeTextures()
{
    texture_reduction_divisor = std::max(saved_divisor_, 1u);
}

// The depth test is on, and always passes, because the masks of the groups are laid through it.
DrawingState::DrawingState(bool linear_filter)
    : render_states_{{D3DRS_CULLMODE, D3DCULL_CCW},
                     {D3DRS_LIGHTING, false},
                     {D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, false},
                     {D3DRS_ZFUNC, D3DCMP_ALWAYS},
                     {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_BLENDOP, D3DBLENDOP_ADD},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_ALPHATESTENABLE, false},
                     {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
                     {D3DRS_ALPHAREF, 0},
                     {D3DRS_SCISSORTESTENABLE, false},
                     {D3DRS_STENCILENABLE, false},
                     {D3DRS_STENCILREF, 0},
                     {D3DRS_STENCILMASK, 0xFFFFFFFF},
                     {D3DRS_STENCILWRITEMASK, 0xFFFFFFFF},
                     {D3DRS_STENCILFUNC, D3DCMP_ALWAYS},
                     {D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
                     {D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
                     {D3DRS_STENCILPASS, D3DSTENCILOP_KEEP}},
      addressing_{{0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP}, {0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP}},
      filter_(linear_filter ? D3DTEXF_LINEAR : D3DTEXF_POINT)
{
}

ClipState::ClipState(const RECT& target)
    : target_(target), outer_rect_(D3DApp::Device().GetScissorRect()),
      outer_enabled_(D3DApp::Device().GetRenderState(D3DRS_SCISSORTESTENABLE)), guard_(target)
{
}

void ClipState::Retarget(const RECT& target)
{
    target_ = target;
    pending_ = true;
    Apply();
}

void ClipState::RestoreScissor()
{
    D3DApp::Device().SetScissorRect(outer_rect_);
    D3DApp::Device().SetRenderState(D3DRS_SCISSORTESTENABLE, outer_enabled_);
    pending_ = true;
}

void ClipState::Apply()
{
    if (!std::exchange(pending_, false))
        return;
    D3DApp::Device().SetScissorRect(target_);
    D3DApp::Device().SetRenderState(D3DRS_SCISSORTESTENABLE, true);
}

} // namespace menu2
