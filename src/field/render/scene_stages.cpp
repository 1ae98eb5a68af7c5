// The order in which the groups of materials are drawn, and the states of each. The pass callback
// draws between the stages and relies on the states that it finds there.

#include "device/graphics/application.h"
#include "field/render/shared_state.h"

#include <algorithm>
#include <optional>

namespace flag = MaterialFlags;
using enum MaterialBlend;
using pellmar::graphic::device_sampler_state_guard;

namespace {

constexpr std::uint32_t solid_or_fading = flag::opaque | flag::trans;

/// Plain linear filtering at best, for surfaces on which the costly filters would not show.
class reduced_filters_t {
    static std::uint32_t reduced(D3DSAMPLERSTATETYPE filter)
    {
        return std::min<std::uint32_t>(D3DApp::Device().GetSamplerState(0, filter), D3DTEXF_LINEAR);
    }

    device_sampler_state_guard states_[6] = {{0, D3DSAMP_MINFILTER, reduced(D3DSAMP_MINFILTER)},
                                             {0, D3DSAMP_MAGFILTER, reduced(D3DSAMP_MAGFILTER)},
                                             {0, D3DSAMP_MAXANISOTROPY, 0},
                                             {1, D3DSAMP_MINFILTER, reduced(D3DSAMP_MINFILTER)},
                                             {1, D3DSAMP_MAGFILTER, reduced(D3DSAMP_MAGFILTER)},
                                             {1, D3DSAMP_MAXANISOTROPY, 0}};
};

class SceneDrawer {
public:
    bool Draw()
    {
        Cull(front_faces_only_);
        if (!NotifyFieldPass(CFieldMap::kSceneBegins))
            return false;
        Set(D3DRS_ZWRITEENABLE, true);
        Set(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        Blending(false, false);
        if (shared_.has(flag::clip))
            MarkOpenings();
        if (!DrawSolids(0))
            return false;
        const bool shadowed = shared_.shadow && shared_.pass_mask == 0;
        if (shadowed && !DrawShadows())
            return false;

        Cull(D3DCULL_NONE);
        Blending(true, false);
        Factors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        All(step);
        if (!Notify(step))
            return false;

        const reduced_filters_t filters;
        if (!DrawTranslucents())
            return false;
        if (shared_.has(flag::trans))
            DrawFaded(shadowed);
        return true;
    }

private:
    void Set(D3DRENDERSTATETYPE state, std::uint32_t value)
    {
        device_.SetRenderState(state, value);
    }
    void Cull(std::uint32_t mode) { Set(D3DRS_CULLMODE, mode); }

    void Blending(bool blend, bool alpha_test)
    {
        Set(D3DRS_ALPHABLENDENABLE, blend);
        Set(D3DRS_ALPHATESTENABLE, alpha_test);
    }

    void Factors(std::uint32_t source, std::uint32_t destination)
    {
        Set(D3DRS_SRCBLEND, source);
        Set(D3DRS_DESTBLEND, destination);
    }

    static void All(MaterialBlend group, std::uint32_t mask = solid_or_fading)
    {
        CModel::DrawAll({group, mask});
    }
    static void Sorted(MaterialBlend group, std::uint32_t mask = solid_or_fading)
    {
        CModel::DrawSorted({group, mask});
    }
    static bool Notify(MaterialBlend group) { return NotifyFieldPass(static_cast<int>(group)); }

    /// Raises the stencil wherever an opening lies. Blending is on, or the factors that keep the
    /// colour as it is would not apply and the openings would be painted over.
    void MarkOpenings()
    {
        const reduced_filters_t filters;
        const render_state_guard states[] = {{D3DRS_SHADEMODE, D3DSHADE_FLAT},
                                             {D3DRS_ZENABLE, false},
                                             {D3DRS_ZWRITEENABLE, false},
                                             {D3DRS_STENCILENABLE, true},
                                             {D3DRS_ALPHABLENDENABLE, true}};
        Set(D3DRS_STENCILMASK, 0xFFFFFFFF);
        Set(D3DRS_STENCILWRITEMASK, 0xFFFFFFFF);
        Set(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
        Set(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
        Stencil(0, D3DSTENCILOP_INCR);
        Factors(D3DBLEND_ZERO, D3DBLEND_ONE);
        All(copy, flag::clip);
    }

    void Stencil(std::uint32_t equal_to, std::uint32_t then)
    {
        Set(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
        Set(D3DRS_STENCILREF, equal_to);
        Set(D3DRS_STENCILPASS, then);
    }

    void DrawPockets(std::uint32_t shadow_pass)
    {
        const render_state_guard states[] = {
            {D3DRS_STENCILENABLE, shadow_pass != flag::shadow_depth},
            {D3DRS_ALPHABLENDENABLE},
            {D3DRS_SRCBLEND},
            {D3DRS_DESTBLEND}};
        Stencil(1, D3DSTENCILOP_KEEP);
        if (shadow_pass == 0) {
            Set(D3DRS_ALPHABLENDENABLE, true);
            Factors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        }
        All(copy, flag::poket);
    }

    /// The cut-out surfaces, with reduced filters in the colour pass; a shadow's receiving pass
    /// samples them fully, and its depth pass has reduced them all already.
    static void CutOuts(MaterialBlend group, std::uint32_t shadow_pass)
    {
        if (CModel::HighestLayer(group) < 0)
            return;
        std::optional<reduced_filters_t> filters;
        if (shadow_pass == 0)
            filters.emplace();
        All(group);
    }

    /// All that writes depth: in colour, or for one of the two shadow passes.
    bool DrawSolids(std::uint32_t shadow_pass)
    {
        if (shadow_pass == 0)
            ResetForSolids();
        if (shared_.has(flag::poket))
            DrawPockets(shadow_pass);
        // Layer by layer, so that what lies on a surface in a higher layer still comes after it;
        // within a layer the plain surfaces first: what they hide of those that are shaded by the
        // pixel, as the normal-mapped stone is, fails the depth test before it costs anything.
        for (int layer = 0; layer <= CModel::HighestLayer(copy); ++layer) {
            CModel::DrawAll({.group = copy,
                             .mask = solid_or_fading,
                             .layer = layer,
                             .without = flag::normal_map});
            CModel::DrawAll({.group = copy,
                             .mask = solid_or_fading,
                             .layer = layer,
                             .required = flag::normal_map});
        }

        Cull(D3DCULL_NONE);
        Set(D3DRS_ALPHATESTENABLE, true);
        CutOuts(mask, shadow_pass);
        All(anti);
        Cull(front_faces_only_);
        if (!Notify(copy))
            return false;

        if (shadow_pass == 0)
            Factors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        Blending(true, false);
        Sorted(copya);
        Cull(D3DCULL_NONE);
        Set(D3DRS_ALPHATESTENABLE, true);
        CutOuts(copym, shadow_pass);
        if (shadow_pass == flag::shadow_depth && shared_.has(flag::trans)) {
            Cull(front_faces_only_);
            Sorted(alpha, flag::trans);
        }
        Set(D3DRS_ALPHATESTENABLE, false);
        return true;
    }

    void ResetForSolids()
    {
        Cull(front_faces_only_);
        Blending(false, false);
        Factors(D3DBLEND_ONE, D3DBLEND_ZERO);
    }

    /// Runs `draw` inside one of the two shadow passes.
    template <class Draw>
    bool InShadowPass(std::uint32_t pass, Draw draw)
    {
        ShadowState& shadow = *shared_.shadow;
        const bool depth = pass == flag::shadow_depth;
        ResetForSolids();
        if (FAILED(depth ? BeginShadowDepthPass(shadow) : BeginShadowReceivePass(shadow)))
            return true;
        shared_.pass_mask |= pass;
        const bool goes_on = draw();
        shared_.pass_mask &= ~pass;
        depth ? EndShadowDepthPass(shadow) : EndShadowReceivePass(shadow);
        return goes_on;
    }

    bool DrawShadows()
    {
        shared_.shadow->light = device_.GetLight(0);
        if (RenderShadowScene(*shared_.shadow) != S_OK)
            return true;
        const auto cast = [&] {
            const reduced_filters_t filters;
            return DrawSolids(flag::shadow_depth);
        };
        const bool goes_on =
            InShadowPass(flag::shadow_depth, cast) &&
            InShadowPass(flag::shadow_receive, [&] { return DrawSolids(flag::shadow_receive); });
        EndShadowScene(*shared_.shadow);
        return goes_on;
    }

    bool DrawBlended(MaterialBlend group, std::uint32_t mask = solid_or_fading)
    {
        Cull(D3DCULL_NONE);
        Factors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        Set(D3DRS_ZWRITEENABLE, false);
        Sorted(group, mask);
        return Notify(group);
    }

    bool DrawUnlit(MaterialBlend group, std::uint32_t source, std::uint32_t destination,
                   bool fogged)
    {
        const render_state_guard states[] = {
            {D3DRS_SPECULARENABLE, false},
            {D3DRS_LIGHTING, false},
            {D3DRS_FOGENABLE, fogged && device_.GetRenderState(D3DRS_FOGENABLE)}};
        Factors(source, destination);
        All(group);
        return Notify(group);
    }

    bool DrawMultiplied()
    {
        Cull(D3DCULL_NONE);
        Set(D3DRS_ZWRITEENABLE, false);
        Factors(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
        All(multi);
        return Notify(multi);
    }

    bool DrawSubtracted()
    {
        const render_state_guard black_fog(D3DRS_FOGCOLOR, 0);
        return DrawUnlit(sub, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR, false);
    }

    /// What the alpha test cut from the `anti` group. The test is left off and the function at
    /// greater-or-equal.
    bool DrawSoftRims()
    {
        if (CModel::HighestLayer(anti) < 0)
            return true;
        Set(D3DRS_ALPHATESTENABLE, true);
        Set(D3DRS_ALPHAFUNC, D3DCMP_LESS);
        All(anti);
        Set(D3DRS_ALPHATESTENABLE, false);
        Set(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        return true;
    }

    bool DrawTranslucents()
    {
        return DrawBlended(alpha0) && DrawUnlit(add0, D3DBLEND_SRCALPHA, D3DBLEND_ONE, true) &&
               DrawMultiplied() && DrawSubtracted() && DrawBlended(alpha, flag::opaque) &&
               DrawSoftRims() && DrawBlended(alpha2) &&
               DrawUnlit(add, D3DBLEND_SRCALPHA, D3DBLEND_ONE, false) && DrawBlended(alpha3);
    }

    /// See-through subsets come last, since everything else shows through them.
    void DrawFaded(bool shadowed)
    {
        const auto draw = [&] {
            Cull(front_faces_only_);
            Sorted(alpha, flag::trans);
            Set(D3DRS_ALPHATESTENABLE, false);
            return true;
        };
        Factors(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        draw();
        if (shadowed && RenderShadowScene(*shared_.shadow) == S_OK) {
            InShadowPass(flag::shadow_receive, draw);
            EndShadowScene(*shared_.shadow);
        }
    }

    platform::GraphicsDevice& device_ = D3DApp::Device();
    FieldSharedState& shared_ = field_shared_state();
    /// A reflection turns every face over.
    const std::uint32_t front_faces_only_ =
        shared_.in_pass(flag::reflect) ? D3DCULL_CW : D3DCULL_CCW;
};

} // namespace

bool DrawScene()
{
    return SceneDrawer().Draw();
}
