#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "device/model/mesh_container.h"
#include "field/render/shared_state.h"
#include "field/subset.h"

namespace flag = MaterialFlags;
using namespace pellmar::graphic;

namespace {

using Cull = SCommonMaterialExtend::Cull;
using ZWrite = SCommonMaterialExtend::ZWrite;

constexpr bool is_blended(MaterialBlend blend)
{
    return blend >= MaterialBlend::alpha0 && blend <= MaterialBlend::alpha3;
}

/// Lets a draw write depth and stencil, but no colour. Blending is switched on for it: the factors
/// that keep the colour as it is apply only while it is, and the depth would be painted over.
struct colorless_t {
    render_state_guard states[3] = {{D3DRS_ALPHABLENDENABLE, true},
                                    {D3DRS_SRCBLEND, D3DBLEND_ZERO},
                                    {D3DRS_DESTBLEND, D3DBLEND_ONE}};
};

/// The negative stages take the texture from white and tint it by the lit colour. A subset without
/// a texture has nothing to take: it shows the negative of its lit colour instead, as if its
/// texture were white.
class bare_negative_t {
public:
    static bool wanted(const platform::GraphicsDevice& device)
    {
        return device.GetTextureStageState(0, D3DTSS_COLOROP) == D3DTOP_SUBTRACT &&
               device.GetTextureStageState(0, D3DTSS_COLORARG2) == D3DTA_TEXTURE;
    }

private:
    device_stage_state_guard stages_[4] = {{0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},
                                           {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
                                           {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
                                           {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE}};
};

D3DXMATRIX scroll_matrix(const SubsetDraw& subset, int stage, double time)
{
    const SCommonMaterialExtend::Scroll& scroll = subset.settings.scroll;
    if (scroll.sweep_period != 0)
        time = std::cos(2 * D3DX_PI * std::fmod(time, scroll.sweep_period) / scroll.sweep_period);

    // The second layer is stretched and askew, so that the two never line up.
    D3DXMATRIX matrix;
    if (stage > 0)
        matrix = (subset.animation.empty() ? D3DXMatrixScaling(0.6f, 0.5f, 1)
                                           : D3DXMatrixScaling(0.98f, 0.98f, 1)) *
                 D3DXMatrixRotationZ(0.06283186f);
    matrix._31 = std::fmod(scroll.speed.x * time, 1.0);
    matrix._32 = std::fmod(scroll.speed.y * time, 1.0);
    return matrix;
}

/// The turn towards the camera of a subset that traces it.
D3DXMATRIX trace_matrix(const SubsetDraw& subset)
{
    const D3DApplication& camera = *D3DApplication::Get();
    const D3DXVECTOR3 ahead = camera.viewDirection;
    D3DXMATRIX turn;
    if (subset.has(flag::trace_turn))
        turn = D3DXMatrixRotationY(std::atan2(ahead.x, ahead.z));
    if (subset.has(flag::trace_tilt))
        turn *= D3DXMatrixRotationAxis(D3DXVec3Cross(camera.up, ahead),
                                       std::asin(std::clamp(-ahead.y, -1.0f, 1.0f)) - D3DX_PI / 2);
    return turn;
}

/// One draw of one subset at all its places.
class SubsetPainter {
public:
    SubsetPainter(SubsetDraw& subset, const CModel& model, std::span<const D3DXMATRIX> worlds)
        : subset_(subset), settings_(subset.settings), material_(subset.material()), model_(model),
          worlds_(worlds)
    {
    }

    HRESULT Paint()
    {
        if (subset_.has(flag::trans))
            DrawTrans();
        else if (subset_.has(flag::clip) && !subset_.has(flag::poket))
            DrawPlain();
        else
            DrawEffect();
        return result_;
    }

private:
    void DrawPlain()
    {
        const bool traces = subset_.has(flag::trace_turn | flag::trace_tilt);
        if (!traces && worlds_.size() > 1 && DrawCopiesAtOnce())
            return;
        const D3DXMATRIX turn = traces ? trace_matrix(subset_) : D3DXMATRIX{};
        for (const D3DXMATRIX& world : worlds_) {
            D3DApp::SetTransform(D3DTS_WORLD, traces ? turn * world : world);
            if (send_constants_)
                send_constants_();
            if (const HRESULT result =
                    subset_.container->mesh().DrawSubset(device_, subset_.material_index);
                FAILED(result))
                result_ = result;
        }
    }

    /// The copies of a piece differ only in where they stand, so all of them are the first one
    /// with its vertices moved: one draw for a floor's worth of tiles. False when the first's
    /// placement cannot be undone, to move by it.
    bool DrawCopiesAtOnce()
    {
        const D3DXMATRIX& first = worlds_.front();
        const std::optional<D3DXMATRIX> undo = D3DXMatrixInverse(first);
        if (!undo)
            return false;
        shifts_.clear();
        shifts_.reserve(worlds_.size());
        for (const D3DXMATRIX& world : worlds_)
            shifts_.push_back(
                D3DXVec3TransformNormal(world.translation() - first.translation(), *undo));
        D3DApp::SetTransform(D3DTS_WORLD, first);
        if (send_constants_)
            send_constants_();
        if (const HRESULT result = subset_.container->mesh().DrawSubsetShifted(
                device_, subset_.material_index, shifts_);
            FAILED(result))
            result_ = result;
        return true;
    }

    void DrawCulled(std::uint32_t cull)
    {
        device_.SetRenderState(D3DRS_CULLMODE, cull);
        DrawPlain();
    }

    /// Draws under the material's own depth and cull settings.
    void DrawWithStates(bool reflected)
    {
        std::optional<render_state_guard> z_enable, z_write;
        std::optional<colorless_t> depth_only;
        if (settings_.z_enable)
            z_enable.emplace(D3DRS_ZENABLE, *settings_.z_enable);
        if (settings_.z_write)
            z_write.emplace(D3DRS_ZWRITEENABLE, settings_.z_write != ZWrite::off);
        if (settings_.z_write == ZWrite::only)
            depth_only.emplace();

        if (settings_.cull || is_blended(subset_.blend)) {
            DrawSides(settings_.cull.value_or(Cull::cw_ccw), reflected);
            return;
        }
        if (subset_.blend == MaterialBlend::copya && !depth_only) {
            const colorless_t nearest_surface_first;
            DrawPlain();
        }
        DrawPlain();
    }

    void DrawSides(Cull cull, bool reflected)
    {
        const render_state_guard saved(D3DRS_CULLMODE);
        const auto clockwise = [](bool yes) { return yes ? D3DCULL_CW : D3DCULL_CCW; };
        if (cull == Cull::none) {
            DrawCulled(D3DCULL_NONE);
        } else if (cull == Cull::cw || cull == Cull::ccw) {
            DrawCulled(clockwise((cull == Cull::cw) != model_.mirrored));
        } else {
            const bool clockwise_first = (cull == Cull::cw_ccw) != (model_.mirrored != reflected);
            DrawCulled(clockwise(clockwise_first));
            DrawCulled(clockwise(!clockwise_first));
        }
    }

    bool BelongsToPass() const
    {
        if (subset_.has(flag::mirrors) && shared_.in_pass(flag::mirrors))
            return false;
        if (subset_.has(shared_.in_pass(flag::reflect) ? flag::not_in_reflection
                                                       : flag::only_in_reflection))
            return false;
        return (!shared_.in_pass(flag::shadow_depth) || subset_.has(flag::caster)) &&
               (!shared_.in_pass(flag::shadow_receive) || subset_.has(flag::receiver));
    }

    const D3DTexture* CurrentTexture() const
    {
        const int count = subset_.animation.size();
        if (count == 0)
            return material_.texture.get();
        // A cycle of no length shows the first frame rather than dividing by it.
        const double passed = settings_.animation_cycle > 0
                                  ? std::floor(count * model_.time / settings_.animation_cycle)
                                  : 0;
        const int frame = real_to_int(passed) % count;
        return subset_.animation[frame < 0 ? frame + count : frame].get();
    }

    void TurnNormalsToLight()
    {
        const D3DXVECTOR3 direction = -device_.GetLight(0).Direction;
        if (!device_.GetLightEnable(0) ||
            std::exchange(subset_.light_direction, direction) == direction)
            return;
        const auto normals =
            subset_.container->source_mesh().edit_vectors(platform::VertexPart::normal);
        for (const std::uint32_t vertex : subset_.vertices)
            normals[vertex] = direction;
    }

    void DrawEffect()
    {
        if (!BelongsToPass())
            return;
        std::optional<render_state_guard> fog, lighting, bias;
        if (subset_.has(flag::fog_disable))
            fog.emplace(D3DRS_FOGENABLE, false);
        if (subset_.has(flag::light_disable))
            lighting.emplace(D3DRS_LIGHTING, false);
        if (settings_.z_bias != 0)
            bias.emplace(D3DRS_DEPTHBIAS, real_to_int(settings_.z_bias));
        if (subset_.has(flag::normal_light))
            TurnNormalsToLight();
        device_.SetMaterial(material_.MatD3D);

        std::optional<device_stage_state_guard> scrolled[2];
        for (int stage = 0; stage < settings_.scroll.stages; ++stage) {
            D3DApp::SetTransform(stage == 0 ? D3DTS_TEXTURE0 : D3DTS_TEXTURE1,
                                 scroll_matrix(subset_, stage, model_.time));
            scrolled[stage].emplace(stage, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        }

        const D3DTexture* const texture = CurrentTexture();
        if (shared_.in_pass(flag::shadows))
            DrawShadow(texture);
        else if (UpdateNormalMap() && !shared_.in_pass(flag::mirrors))
            DrawBumpy(texture);
        else
            DrawFixed(texture);
    }

    void DrawShadow(const D3DTexture* texture)
    {
        send_constants_ = [&] {
            if (shared_.in_pass(flag::shadow_depth))
                SetShadowCaster(*shared_.shadow, texture);
            else
                SetShadowReceiver(*shared_.shadow, texture, subset_.fade_alpha);
        };
        DrawWithStates(false);
        send_constants_ = nullptr;
    }

    /// Holds the normal map exactly while it can be used.
    bool UpdateNormalMap()
    {
        if (!AppSettings.BumpEnable || !subset_.has(flag::normal_map) || !shared_.effect) {
            material_.normal_map.reset();
        } else if (!material_.normal_map) {
            const std::uint32_t usual =
                std::exchange(texture_reduction_divisor, FieldReduceDivisor());
            material_.normal_map = LoadBesideTexture(material_, settings_.normal_map);
            texture_reduction_divisor = usual;
            if (!material_.normal_map)
                settings_.flags &= ~flag::normal_map;
        }
        return material_.normal_map != nullptr;
    }

    FieldTechnique ChooseTechnique(const FieldSurface& surface) const
    {
        const bool reflects = surface.reflection || surface.cube;
        if (!subset_.has(flag::water)) {
            if (reflects)
                return FieldTechnique::ReflectMap;
            return surface.height_scale != 0 ? FieldTechnique::ParallaxMap
                                             : FieldTechnique::NormalMap;
        }
        if (!surface.under_water)
            return FieldTechnique::WaterMap;
        return reflects ? FieldTechnique::WaterUnderMap : FieldTechnique::UnderMap;
    }

    void DrawBumpy(const D3DTexture* texture)
    {
        const FieldSurface surface{
            .base = texture,
            .normal_map = material_.normal_map.get(),
            .reflection = subset_.has(flag::reflect) ? shared_.reflection.get() : nullptr,
            .cube = subset_.cube_texture.get(),
            .under_water = settings_.under_wave != 0 ? shared_.under_water.get() : nullptr,
            .wave = settings_.wave,
            .under_wave = settings_.under_wave,
            .height_scale = settings_.normal_map_value};
        if (FAILED(shared_.effect->SelectFieldTechnique(ChooseTechnique(surface))))
            return;
        send_constants_ = [&] { shared_.effect->SetFieldObjectConstants(surface); };
        DrawWithStates(surface.reflection != nullptr);
        send_constants_ = nullptr;
        shared_.effect->EndFieldTechnique();
    }

    /// Beside surfaces that the effect draws, plain ones go through its plain techniques.
    template <class Draw>
    void WithPlainTechnique(FieldTechnique technique, const D3DTexture* texture, Draw draw)
    {
        const bool uses_effect = shared_.effect && texture && !shared_.in_pass(flag::mirrors) &&
                                 SUCCEEDED(shared_.effect->SelectFieldTechnique(technique));
        if (uses_effect)
            send_constants_ = [&] { shared_.effect->SetFieldObjectConstants({.base = texture}); };
        D3D_SetTexture(0, texture);
        std::optional<bare_negative_t> negative;
        if (!texture && bare_negative_t::wanted(device_))
            negative.emplace();
        draw();
        send_constants_ = nullptr;
        if (uses_effect)
            shared_.effect->EndFieldTechnique();
    }

    void DrawFixed(const D3DTexture* texture)
    {
        const bool scrolls_twice = settings_.scroll.stages >= 2;
        const auto draw = [&] {
            WithPlainTechnique(scrolls_twice ? FieldTechnique::DefaultMap2
                                             : FieldTechnique::DefaultMap,
                               texture, [&] { DrawWithStates(shared_.in_pass(flag::reflect)); });
        };
        if (!material_.extra_texture && !scrolls_twice) {
            draw();
            return;
        }

        const bool layered = material_.extra_texture != nullptr;
        const auto alpha_operation = layered ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
        const texture_stage_guard second(1);
        const device_sampler_state_guard wrap[] = {{1, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP},
                                                   {1, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP}};
        const device_stage_state_guard stages[] = {{0, D3DTSS_ALPHAOP, alpha_operation},
                                                   {1, D3DTSS_ALPHAOP, alpha_operation},
                                                   {1, D3DTSS_COLOROP, D3DTOP_MODULATE},
                                                   {1, D3DTSS_TEXCOORDINDEX, layered ? 1u : 0u}};
        D3D_SetTexture(1, layered ? material_.extra_texture.get() : texture);
        draw();
    }

    void DrawTrans()
    {
        if (shared_.in_pass(flag::shadows) || subset_.fade_alpha == 1)
            DrawEffect();
        else if (settings_.blend == MaterialBlend::copy)
            DrawFadedSolid();
        else
            DrawFadedCutOut();
    }

    /// Depth first, so that only the nearest surface is blended.
    void DrawFadedSolid()
    {
        device_.SetRenderState(D3DRS_ALPHATESTENABLE, false);
        device_.SetRenderState(D3DRS_ZWRITEENABLE, true);
        device_.SetMaterial(material_.MatD3D);
        WithPlainTechnique(FieldTechnique::DefaultMap, material_.texture.get(), [&] {
            const colorless_t depth_only;
            DrawPlain();
        });
        device_.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device_.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device_.SetRenderState(D3DRS_ZWRITEENABLE, false);
        DrawEffect();
    }

    /// The body with depth, and then the rim that failed the alpha test without; the function is
    /// left at greater-or-equal.
    void DrawFadedCutOut()
    {
        const render_state_guard both_sides(D3DRS_CULLMODE, D3DCULL_NONE);
        device_.SetRenderState(D3DRS_ALPHATESTENABLE, true);
        device_.SetRenderState(D3DRS_ZWRITEENABLE, true);
        DrawEffect();
        device_.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_LESS);
        device_.SetRenderState(D3DRS_ZWRITEENABLE, false);
        DrawEffect();
        device_.SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    }

    platform::GraphicsDevice& device_ = D3DApp::Device();
    FieldSharedState& shared_ = field_shared_state();
    SubsetDraw& subset_;
    SCommonMaterialExtend& settings_;
    D3DMeshMaterial& material_;
    const CModel& model_;
    std::span<const D3DXMATRIX> worlds_;
    std::function<void()> send_constants_; ///< For the open effect, after each world transform.
    std::vector<D3DXVECTOR3> shifts_;
    HRESULT result_ = S_OK;
};

} // namespace

HRESULT SubsetDraw::Draw(const CModel& model, std::span<const D3DXMATRIX> worlds)
{
    return SubsetPainter(*this, model, worlds).Paint();
}
