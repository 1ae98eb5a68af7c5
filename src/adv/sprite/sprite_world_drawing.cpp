// Drawing a sprite in the world: a picture that faces the camera, as large as the perspective
// makes it at its place, stood upright or laid flat, and lit by the scene if it asks to be.

#include "adv/sprite/cell_layout.h"
#include "adv/sprite/sprite_lighting.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/texture.h"
#include "device/graphics/vertices.h"
#include "device/graphics/view_state.h"

#include <algorithm>
#include <cmath>

using namespace sprite_layout;
using pellmar::graphic::view_state_t;

namespace {

/// Each further cell of a pattern lies this much nearer the camera, times `layerSpacing`.
constexpr float kLayerStep = 1.75f;
/// A point moved towards the camera keeps at least this share of its distance.
constexpr float kNearestShare = 0.01f;
/// Below this a camera looks straight down or up, and a standing picture lies flat.
constexpr float kSteepLook = 1e-3f;

struct lit_vertex_t {
    static constexpr std::uint32_t fvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
    float u = 0;
    float v = 0;
};
static_assert(sizeof(lit_vertex_t) == 32);

/// Where the sprite's origin meets the screen.
struct anchor_t {
    D3DXVECTOR3 world;
    D3DXVECTOR2 screen;
    float depth = 0;    ///< Projected, as the depth buffer takes it.
    float distance = 0; ///< Along the view direction.
    float pixels = 0;   ///< Screen pixels to a pixel of the sprite, before its scale.
};

std::optional<anchor_t> project_anchor(const ISprite& sprite, const view_state_t& view)
{
    anchor_t anchor;
    anchor.world = sprite.position + sprite.moveOffset;
    const D3DXVECTOR4 clip = D3DXVec3Transform(anchor.world, view.world_to_screen);
    if (!(clip.w > 0))
        return std::nullopt;
    anchor.screen = {clip.x / clip.w, clip.y / clip.w};
    anchor.depth = clip.z / clip.w;
    anchor.distance = clip.w;
    anchor.pixels = view.projection_scale / clip.w / sprite.unitSize;
    const bool inside = anchor.depth >= view.viewport.MinZ && anchor.depth <= view.viewport.MaxZ;
    if (!inside && !(sprite.flags & SpriteFlags::kNoCulling))
        return std::nullopt;
    return anchor;
}

bool selected_by(int pass, const SpriteData& data, const SpriteCell& cell, int spriteKind)
{
    if (pass == SpriteBlend::kAny)
        return data.textures[cell.texture].blendKind < SpriteBlend::kAny;
    return cell_blend_kind(data, cell, spriteKind) == pass;
}

/// The cell's picture on the screen, its own scale included.
RECTF cell_rect(const ISprite& sprite, const anchor_t& anchor, const SpriteCell& cell,
                const placed_cell_t& placed)
{
    const float across = anchor.pixels * sprite.scale.x;
    const float down = anchor.pixels * sprite.scale.y;
    const RECTF rect{anchor.screen.x + placed.offset.x * across,
                     anchor.screen.y + placed.offset.y * down,
                     anchor.screen.x + (placed.offset.x + placed.size.x) * across,
                     anchor.screen.y + (placed.offset.y + placed.size.y) * down};
    const float cx = (rect.left + rect.right) / 2;
    const float cy = (rect.top + rect.bottom) / 2;
    return {cx + (rect.left - cx) * cell.scale.x, cy + (rect.top - cy) * cell.scale.y,
            cx + (rect.right - cx) * cell.scale.x, cy + (rect.bottom - cy) * cell.scale.y};
}

/// Gives the points of a sprite's picture their place in depth.
class depth_finder_t {
public:
    depth_finder_t(const ISprite& sprite, const view_state_t& view, const anchor_t& anchor)
        : view_(view), anchor_(anchor), flat_(sprite.flags & SpriteFlags::kFlat),
          grounded_(sprite.flags & SpriteFlags::kExact)
    {
        const D3DXVECTOR3 level(view.direction.x, 0, view.direction.z);
        upright_ = D3DXVec3Normalize(level);
        flat_ = flat_ || D3DXVec3Length(level) < kSteepLook;
    }

    /// The point of the world that shows at `pixel`, `nearer` units towards the camera. A lower
    /// corner of a grounded sprite stays above the ground it stands on.
    D3DXVECTOR3 at(const D3DXVECTOR2& pixel, float nearer, bool lower) const
    {
        const D3DXVECTOR3 from = view_.unproject({pixel.x, pixel.y, view_.viewport.MinZ});
        const D3DXVECTOR3 ray = view_.unproject({pixel.x, pixel.y, view_.viewport.MaxZ}) - from;
        D3DXVECTOR3 point = flat_ ? at_distance(from, ray, anchor_.distance)
                                  : on_plane(from, ray, upright_, anchor_.world);
        if (grounded_ && lower) {
            const D3DXVECTOR3 ground = on_plane(from, ray, {0, 1, 0}, anchor_.world);
            if (distance(ground) < distance(point))
                point = ground;
        }
        const float away = distance(point);
        if (!(away > 0))
            return point;
        const float share = std::max((away - nearer) / away, kNearestShare);
        return view_.eye + (point - view_.eye) * share;
    }

    float distance(const D3DXVECTOR3& point) const
    {
        return D3DXVec3Dot(point - view_.eye, view_.direction);
    }

private:
    D3DXVECTOR3 at_distance(const D3DXVECTOR3& from, const D3DXVECTOR3& ray, float away) const
    {
        const float along = D3DXVec3Dot(ray, view_.direction);
        if (!(std::abs(along) > 0))
            return from;
        return from + ray * ((away - distance(from)) / along);
    }

    /// Where the ray meets a plane, or without a meeting in front, the anchor's distance.
    D3DXVECTOR3 on_plane(const D3DXVECTOR3& from, const D3DXVECTOR3& ray, const D3DXVECTOR3& normal,
                         const D3DXVECTOR3& through) const
    {
        const float facing = D3DXVec3Dot(ray, normal);
        const float t = std::abs(facing) > 0 ? D3DXVec3Dot(through - from, normal) / facing : -1;
        return t > 0 ? from + ray * t : at_distance(from, ray, anchor_.distance);
    }

    const view_state_t& view_;
    const anchor_t& anchor_;
    D3DXVECTOR3 upright_;
    bool flat_;
    bool grounded_;
};

class material_guard_t {
public:
    explicit material_guard_t(platform::GraphicsDevice& device)
        : device_(device), saved_(device.GetMaterial())
    {
    }
    material_guard_t(const material_guard_t&) = delete;
    material_guard_t& operator=(const material_guard_t&) = delete;
    ~material_guard_t() { device_.SetMaterial(saved_); }

private:
    platform::GraphicsDevice& device_;
    D3DMATERIAL9 saved_;
};

D3DMATERIAL9 sprite_material(D3DCOLOR colour, float brightness)
{
    const float k = brightness / 255.0f;
    const D3DXCOLOR tint(red_of(colour) * k, green_of(colour) * k, blue_of(colour) * k,
                         alpha_of(colour) * k);
    D3DMATERIAL9 material;
    material.Diffuse = tint;
    material.Ambient = tint;
    return material;
}

std::uint32_t world_mip_filter(const platform::GraphicsDevice& device, std::uint32_t flags)
{
    if (AppSettings.MipMap == 0 || device.GetSamplerState(0, D3DSAMP_MINFILTER) <= D3DTEXF_POINT)
        return D3DTEXF_NONE;
    return flags & SpriteFlags::kNearestMip ? D3DTEXF_POINT : D3DTEXF_LINEAR;
}

/// Draws the cells of a pattern in the world, each later one nearer the camera.
class world_cells_t {
public:
    world_cells_t(const ISprite& sprite, const view_state_t& view, const anchor_t& anchor,
                  std::optional<D3DXVECTOR3> litNormal)
        : sprite_(sprite), view_(view), anchor_(anchor), depths_(sprite, view, anchor),
          litNormal_(litNormal)
    {
    }

    void draw(const SpriteCell& cell)
    {
        const placed_cell_t placed = place_cell(cell, sprite_.flags);
        const RECTF rect = cell_rect(sprite_, anchor_, cell, placed);
        const D3DXMATRIX turn = turn_of(cell, rect);
        const D3DTexture* texture = sprite_.data->textures[cell.texture].picture.get();
        const auto uvs = corners(texture ? texture->ToTexCoords(placed.source) : RECTF{0, 0, 1, 1});
        const auto points = corners(rect);
        const float nearer =
            kLayerStep * static_cast<float>(layer_++) * sprite_.layerSpacing + sprite_.scale.z;

        pellmar::graphic::screen_vertex_t screen[4];
        lit_vertex_t lit[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const D3DXVECTOR3 turned = D3DXVec3TransformCoord({points[i].x, points[i].y, 0}, turn);
            const D3DXVECTOR3 pixel = view_.upside_down ? hanging(turned) : turned;
            const D3DXVECTOR3 place = depths_.at({pixel.x, pixel.y}, nearer, i >= 2);
            if (litNormal_)
                lit[i] = {place, *litNormal_, uvs[i].x, uvs[i].y};
            else
                screen[i] = screen_vertex(pixel, place, uvs[i]);
        }
        if (litNormal_)
            D3D_DrawTexturedUP(texture, lit_vertex_t::fvf, lit, sizeof(lit[0]));
        else
            D3D_DrawTexturedUP(texture, pellmar::graphic::screen_vertex_t::fvf, screen,
                               sizeof(screen[0]));
    }

private:
    /// The cell's own turn about its middle, then the sprite's about its pivot.
    D3DXMATRIX turn_of(const SpriteCell& cell, const RECTF& rect)
    {
        const float rotation = sprite_.rotation;
        if (rotation != 0 && !pivot_) {
            const float lift = sprite_.pivotHeight * anchor_.pixels * sprite_.scale.y;
            const bool mirrorY = sprite_.flags & SpriteFlags::kMirrorY;
            pivot_ = {anchor_.screen.x, std::isnan(sprite_.pivotHeight)
                                            ? (rect.top + rect.bottom) / 2
                                            : anchor_.screen.y + (mirrorY ? lift : -lift)};
        }
        return cell_and_sprite_turn(cell, sprite_.flags, rect, rotation,
                                    pivot_.value_or(D3DXVECTOR2{}));
    }

    /// Where a mirror's view, which is drawn upside down, shows the corner at `pixel` of the
    /// picture standing at the anchor: hanging from the anchor, and as narrow as the mirror draws
    /// the world.
    D3DXVECTOR3 hanging(const D3DXVECTOR3& pixel) const
    {
        return {anchor_.screen.x + (pixel.x - anchor_.screen.x) * view_.pixel_aspect,
                2 * anchor_.screen.y - pixel.y, pixel.z};
    }

    /// A corner at its pixel, with the depth of its place in the world. One nearer than the near
    /// limit lies on it.
    pellmar::graphic::screen_vertex_t
    screen_vertex(const D3DXVECTOR3& pixel, const D3DXVECTOR3& place, const D3DXVECTOR2& uv) const
    {
        const D3DXVECTOR4 clip = D3DXVec3Transform(place, view_.world_to_screen);
        const float w = clip.w > 0 ? clip.w : anchor_.distance;
        const float depth = std::clamp(clip.z / w, view_.viewport.MinZ, view_.viewport.MaxZ);
        return {{pixel.x - kHalfPixel, pixel.y - kHalfPixel, depth, 1.0f / w, sprite_.color},
                uv.x,
                uv.y};
    }

    const ISprite& sprite_;
    const view_state_t& view_;
    const anchor_t& anchor_;
    const depth_finder_t depths_;
    std::optional<D3DXVECTOR3> litNormal_;
    int layer_ = 0;
    std::optional<D3DXVECTOR2> pivot_;
};

} // namespace

void ISprite::Draw(int pass)
{
    drawn = true;
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!data || !device)
        return;
    const view_state_t& view = pellmar::graphic::view_state();
    const std::optional<anchor_t> anchor = project_anchor(*this, view);
    if (!anchor)
        return;

    // Lit, it is drawn at its place in the world, by the material of its colour.
    std::optional<material_guard_t> material;
    std::optional<pellmar::graphic::world_transform_guard> world;
    std::optional<D3DXVECTOR3> normal;
    if (flags & SpriteFlags::kLit) {
        material.emplace(*device);
        device->SetMaterial(sprite_material(color, brightness));
        world.emplace();
        normal = sprite_lighting::lit_normal(*device, anchor->world, view.eye);
    }
    const render_state_guard cull(D3DRS_CULLMODE, D3DCULL_NONE);
    const pellmar::graphic::device_sampler_state_guard mip(0, D3DSAMP_MIPFILTER,
                                                           world_mip_filter(*device, flags));
    world_cells_t cells(*this, view, *anchor, normal);
    for_each_shown_cell(*data, pattern, [&](const SpriteCell& cell) {
        if (selected_by(pass, *data, cell, blendKind))
            cells.draw(cell);
    });
}

float ISprite::GetScreenRects(int pass, std::vector<RECTF>& rects) const
{
    if (!data)
        return 0;
    const std::optional<anchor_t> anchor = project_anchor(*this, pellmar::graphic::view_state());
    if (!anchor)
        return 0;
    float depth = 0;
    for_each_shown_cell(*data, pattern, [&](const SpriteCell& cell) {
        if (!selected_by(pass, *data, cell, blendKind))
            return;
        rects.push_back(cell_rect(*this, *anchor, cell, place_cell(cell, flags)));
        depth = std::max(depth, anchor->depth);
    });
    return depth;
}
