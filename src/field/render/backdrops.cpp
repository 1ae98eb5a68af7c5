#include "field/render/backdrops.h"

#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "field/device_fog.h"
#include "platform/math/plane.h"

#include <algorithm>

using namespace pellmar::graphic;

namespace {

/// For a picture that replaces what is there and owes nothing to the scene's light or depth.
class flat_picture_t {
public:
    flat_picture_t(std::uint32_t address_u, std::uint32_t address_v)
        : addressing_{{0, D3DSAMP_ADDRESSU, address_u}, {0, D3DSAMP_ADDRESSV, address_v}}
    {
    }

private:
    device_sampler_state_guard addressing_[2];
    render_state_guard states_[8] = {
        {D3DRS_ALPHABLENDENABLE, false}, {D3DRS_ALPHATESTENABLE, false}, {D3DRS_LIGHTING, false},
        {D3DRS_SPECULARENABLE, false},   {D3DRS_FOGENABLE, false},       {D3DRS_ZENABLE, false},
        {D3DRS_ZWRITEENABLE, false},     {D3DRS_CULLMODE, D3DCULL_NONE}};
};

void blend_by(std::uint32_t source, std::uint32_t destination)
{
    auto& device = D3DApp::Device();
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device.SetRenderState(D3DRS_SRCBLEND, source);
    device.SetRenderState(D3DRS_DESTBLEND, destination);
}

/// The part of the image that the forms at an endless distance show, in texture coordinates.
RECTF panorama(const FieldSettings::Background& background)
{
    constexpr float full_turn = 2 * D3DX_PI;

    const D3DXVECTOR2 scale = background.scale;
    if (background.form == BackgroundForm::flat)
        return {0, 0, scale.x, scale.y};

    const D3DApplication& camera = *D3DApplication::Get();
    const D3DXVECTOR3 ahead = camera.viewDirection;
    const float u = std::atan2(ahead.x, ahead.z) / full_turn * scale.x;
    const float span = camera.fieldOfView / full_turn;
    if (background.form == BackgroundForm::pipe)
        return {u, 0, u + span * scale.x, 1};

    const float v =
        (std::asin(std::clamp(-ahead.y, -1.0f, 1.0f)) / (D3DX_PI / 2) + 1) / 2 * scale.y;
    const D3DXVECTOR2 half{span * scale.x, span * camera.aspect * scale.y};
    return {u - half.x, v - half.y, u + half.x, v + half.y};
}

/// The row at which the ground ends: at the end of the fog, or at the true horizon.
int horizon_row(const RECT& viewport, const FieldSettings::Fog& fog)
{
    const D3DApplication& camera = *D3DApplication::Get();
    const D3DXVECTOR3 level =
        D3DXVec3Normalize({camera.viewDirection.x, 0, camera.viewDirection.z});
    const D3DXVECTOR4 far_away =
        fog.enabled ? D3DXVECTOR4{camera.lookAt + level * fog.end, 1} : D3DXVECTOR4{level, 0};
    const D3DXVECTOR4 clip = D3DXVec4Transform(far_away, camera.view * camera.projection);
    const float row = viewport.top + (1 - clip.y / clip.w) * (viewport.height() / 2);
    return row > viewport.top ? static_cast<int>(std::min<float>(row, viewport.bottom))
                              : viewport.top;
}

void DrawLandscape(RECT area, const D3DTexture& image, D3DCOLOR tint, const FieldSettings& settings,
                   const DeviceFog& fog)
{
    struct vertex_t {
        D3DXVECTOR4 position;
        D3DCOLOR diffuse;
        D3DCOLOR specular;
        D3DXVECTOR2 uv;
    } corners[4];

    const D3DApplication& camera = *D3DApplication::Get();
    const D3DXMATRIX to_world = D3DXMatrixInverse(camera.view).value_or(D3DXMATRIX{});
    const D3DXPLANE ground{0, 1, 0, -settings.background.ground_height};
    area.top = horizon_row(area, settings.fog);
    if (area.empty())
        return;

    for (int i = 0; i < 4; ++i) {
        const bool right = i % 2 != 0;
        const bool bottom = i >= 2;
        const D3DXVECTOR3 through{(right ? 1 : -1) / camera.projection._11,
                                  (bottom ? -1 : 1) / camera.projection._22, 1};
        const auto hit = D3DXPlaneIntersectLine(ground, to_world.translation(),
                                                D3DXVec3TransformCoord(through, to_world));
        if (!hit)
            return;
        const D3DXVECTOR4 clip = D3DXVec3Transform(*hit, camera.view * camera.projection);
        corners[i] = {
            {(right ? area.right : area.left) - kHalfPixel,
             (bottom ? area.bottom : area.top) - kHalfPixel, clip.z / clip.w, 1 / clip.w},
            tint,
            with_alpha(0, real_to_int(fog.factor(clip.w) * 255)),
            {hit->x / settings.background.scale.x, hit->z / -settings.background.scale.y}};
    }
    const render_state_guard fogged(D3DRS_FOGENABLE, settings.fog.enabled);
    D3D_DrawTexturedUP(&image, D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1,
                       corners, sizeof(vertex_t));
}

void draw_sky_plane(const D3DTexture* image, const FieldSettings::Sky& sky, D3DXVECTOR2 uv,
                    D3DCOLOR color)
{
    using vertex_t = textured_vertex_t<l_vertex_t>;
    const auto [x, y, z] = sky.corner;
    const vertex_t corners[] = {{{{-x, y, -z}, color}, uv.x, uv.y},
                                {{{x, y, -z}, color}, uv.x + sky.repeat, uv.y},
                                {{{-x, y, z}, color}, uv.x, uv.y + sky.repeat},
                                {{{x, y, z}, color}, uv.x + sky.repeat, uv.y + sky.repeat}};
    D3D_DrawTexturedUP(image, vertex_t::fvf, corners, sizeof(vertex_t));
}

/// The viewport, stretched by `reach` pixels: on every side, or on the sides that it points to.
RECTF stretched(const RECT& viewport, D3DXVECTOR2 reach, bool every_side)
{
    RECTF rect = ToRectF(viewport);
    if (every_side)
        return {rect.left - reach.x / 2, rect.top - reach.y / 2, rect.right + reach.x / 2,
                rect.bottom + reach.y / 2};
    (reach.x < 0 ? rect.left : rect.right) += reach.x;
    (reach.y < 0 ? rect.top : rect.bottom) += reach.y;
    return rect;
}

/// Adds the smears of `blurred` over `area`, a rectangle of the present target of `width` by
/// `height` pixels, each as far in its direction as the glare spreads.
void add_glare_layers(const RECT& area, SIZE target, const D3DTexture& blurred,
                      const FieldSettings::Glare& glare)
{
    // More layers than this would each add less than one step of grey.
    constexpr int most_layers = 255;

    const int directions = std::clamp(glare.directions, 1, most_layers);
    const int steps = std::min(glare.steps, most_layers);
    const float grey = glare.intensity / (static_cast<float>(directions) * steps);
    blend_by(D3DBLEND_ONE, D3DBLEND_ONE);
    for (int direction = 0; direction < directions; ++direction) {
        const float angle = (direction + 0.5f) * 2 * D3DX_PI / directions;
        const D3DXVECTOR2 way =
            directions < 2 ? D3DXVECTOR2{1, 1} : D3DXVECTOR2{std::cos(angle), std::sin(angle)};
        for (int step = 1; step <= steps; ++step) {
            const D3DXVECTOR2 reach =
                D3DXVECTOR2{static_cast<float>(target.cx) * way.x,
                            static_cast<float>(target.cy) * way.y} *
                (glare.spread * step / steps);
            D3DTexture::DrawQuad(&blurred, stretched(area, reach, directions < 2), nullptr,
                                 D3DXCOLOR(grey, grey, grey, 1).packed());
        }
    }
}

/// Gathers the smears in `smears`, as small as `blurred`, so that the frame takes them in one
/// layer and not in one for each direction and step.
void gather_glare_layers(const D3DTexture& smears, const D3DTexture& blurred,
                         const FieldSettings::Glare& glare)
{
    const RECT whole = smears.texture->bounds();
    D3D_SetRenderTarget(&smears);
    D3DApp::Device().Clear(D3DCLEAR_TARGET, 0xFF000000);
    add_glare_layers(whole, {whole.width(), whole.height()}, blurred, glare);
}

/// Sampler 1 as sampler 0 stands, for a second texture drawn as the first is.
class second_sampler_like_first_t {
    static std::uint32_t first(D3DSAMPLERSTATETYPE state)
    {
        return D3DApp::Device().GetSamplerState(0, state);
    }

    device_sampler_state_guard states_[8] = {
        {1, D3DSAMP_ADDRESSU, first(D3DSAMP_ADDRESSU)},
        {1, D3DSAMP_ADDRESSV, first(D3DSAMP_ADDRESSV)},
        {1, D3DSAMP_MAGFILTER, first(D3DSAMP_MAGFILTER)},
        {1, D3DSAMP_MINFILTER, first(D3DSAMP_MINFILTER)},
        {1, D3DSAMP_MIPFILTER, first(D3DSAMP_MIPFILTER)},
        {1, D3DSAMP_MIPMAPLODBIAS, first(D3DSAMP_MIPMAPLODBIAS)},
        {1, D3DSAMP_MAXMIPLEVEL, first(D3DSAMP_MAXMIPLEVEL)},
        {1, D3DSAMP_MAXANISOTROPY, first(D3DSAMP_MAXANISOTROPY)}};
};

/// The scene over `viewport`, tinted by `tint`, with the whole of `smears` added to it in the same
/// draw, as a second layer would add it: the frame is filled once and not twice.
void draw_scene_and_smears(const RECT& viewport, const D3DTexture& scene, const D3DTexture& smears,
                           D3DCOLOR tint)
{
    using vertex_t = twice_textured_vertex_t<tl_vertex_t>;
    const RECTF area = ToRectF(viewport);
    const auto scene_corners = MakeScreenQuad(area, scene.ToTexCoords(area), tint);
    const auto smear_corners = MakeScreenQuad(area, {0, 0, 1, 1}, tint);
    std::array<vertex_t, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        static_cast<screen_vertex_t&>(corners[i]) = scene_corners[i];
        corners[i].u2 = smear_corners[i].u;
        corners[i].v2 = smear_corners[i].v;
    }

    const second_sampler_like_first_t sampler;
    // The scene lies texel on pixel, where the nearest texel is all that smoothing would give.
    const sampler_filter_guard one_to_one(D3DTEXF_POINT);
    const texture_stage_guard second(1);
    const device_stage_state_guard stage[] = {
        {1, D3DTSS_COLOROP, D3DTOP_ADD},         {1, D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {1, D3DTSS_COLORARG2, D3DTA_CURRENT},    {1, D3DTSS_ALPHAOP, D3DTOP_ADD},
        {1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},    {1, D3DTSS_ALPHAARG2, D3DTA_CURRENT},
        {1, D3DTSS_TEXCOORDINDEX, 1},            {1, D3DTSS_RESULTARG, D3DTA_CURRENT},
        {1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
        {2, D3DTSS_COLOROP, D3DTOP_DISABLE},     {2, D3DTSS_ALPHAOP, D3DTOP_DISABLE}};
    D3D_SetTexture(1, &smears);
    D3D_DrawTexturedUP(&scene, vertex_t::fvf, corners.data(), sizeof(vertex_t));
}

} // namespace

void DrawBackground(const RECT& viewport, const D3DTexture& image, const FieldSettings& settings)
{
    const BackgroundForm form = settings.background.form;
    const D3DCOLOR tint = settings.Dimmed(settings.background.color);
    const DeviceFog fog = read_device_fog();
    const flat_picture_t states(
        form == BackgroundForm::flat ? D3DTADDRESS_CLAMP : D3DTADDRESS_MIRROR,
        form <= BackgroundForm::pipe ? D3DTADDRESS_CLAMP : D3DTADDRESS_MIRROR);
    if (form == BackgroundForm::landscape) {
        DrawLandscape(viewport, image, tint, settings, fog);
        return;
    }
    const auto corners = MakeScreenQuad(ToRectF(viewport), panorama(settings.background), tint);
    D3D_DrawTexturedUP(&image, screen_vertex_t::fvf, corners.data(), sizeof(screen_vertex_t));
}

void DrawSky(const D3DTexture& image, const FieldSettings::Sky& sky, const D3DXMATRIX& over_water,
             double seconds)
{
    const auto& device = D3DApp::Device();
    const bool lit = device.GetRenderState(D3DRS_LIGHTING) && device.GetLightEnable(0);
    const D3DXCOLOR sun(lit ? device.GetLight(0).Diffuse.packed() : 0);
    const D3DCOLOR color =
        D3DXColorLerp(D3DXCOLOR(device.GetRenderState(D3DRS_AMBIENT)), sun, 0.5f).packed();
    const bool foggy = device.GetRenderState(D3DRS_FOGENABLE);

    const flat_picture_t states(D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
    const world_transform_guard world(over_water);
    draw_sky_plane(&image, sky, sky.drift * seconds, color);
    if (foggy) {
        blend_by(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
        draw_sky_plane(nullptr, sky, {}, with_alpha(device.GetRenderState(D3DRS_FOGCOLOR), 0x80));
    }
}

void DrawGlare(const D3DTexture* destination, const RECT& viewport, const D3DTexture& scene,
               const D3DTexture* blurred, const D3DTexture* smears,
               const FieldSettings::Glare& glare)
{
    constexpr D3DCOLOR room_for_glare = 0xFFD9D9D9;

    const flat_picture_t states(D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
    const sampler_filter_guard smooth(D3DTEXF_LINEAR);
    if (blurred) {
        D3D_SetRenderTarget(blurred);
        D3DTexture::DrawRect(&scene, blurred->texture->bounds());
        if (smears)
            gather_glare_layers(*smears, *blurred, glare);
    }
    D3D_SetRenderTarget(destination);
    D3DApp::SetViewport({viewport.left, viewport.top, viewport.width(), viewport.height()});
    D3DApp::Device().SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    if (blurred && smears) {
        draw_scene_and_smears(viewport, scene, *smears, room_for_glare);
    } else if (blurred) {
        D3DTexture::DrawRect(&scene, viewport, &viewport, room_for_glare);
        const RECT screen = D3DApp::Device().GetBackBuffer()->bounds();
        add_glare_layers(viewport, {screen.width(), screen.height()}, *blurred, glare);
    } else {
        D3DTexture::DrawRect(&scene, viewport, &viewport);
    }
    blend_by(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    if (glare.base_alpha > 0)
        D3DTexture::DrawRect(&scene, viewport, &viewport,
                             D3DXCOLOR(1, 1, 1, glare.base_alpha).packed());
}
