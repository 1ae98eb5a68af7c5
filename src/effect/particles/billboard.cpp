#include "effect/particles/billboard.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"
#include "effect/effect_system.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

/// A channel from 0 to 1 as a byte, truncated. Mend: what lies outside is held at the ends, where
/// a byte would wrap round into another colour (1.2 would come out dark).
std::uint32_t channel(float value)
{
    const float scaled = value * 255;
    return scaled >= 255 ? 255 : scaled > 0 ? static_cast<std::uint32_t>(scaled) : 0;
}

std::uint32_t alpha_byte(float alpha)
{
    return channel(alpha);
}

} // namespace

D3DXVECTOR4 unpack_color(D3DCOLOR color)
{
    return {red_of(color) / 255.0f, green_of(color) / 255.0f, blue_of(color) / 255.0f,
            alpha_of(color) / 255.0f};
}

D3DCOLOR pack_color(const D3DXVECTOR4& rgba)
{
    return D3DCOLOR_ARGB(channel(rgba.w), channel(rgba.x), channel(rgba.y), channel(rgba.z));
}

D3DCOLOR premultiply_color(D3DCOLOR color)
{
    const std::uint32_t alpha = alpha_of(color);
    return D3DCOLOR_ARGB(alpha, red_of(color) * alpha / 255, green_of(color) * alpha / 255,
                         blue_of(color) * alpha / 255);
}

CBillboard::CBillboard(const CBillboardInit& init, int layer, double life)
    : life(life), updateMask(spawn_update_mask(effect_class::ordinary)), layer(layer), now(init),
      start(init), startAlpha(alpha_of(init.color) / 255.0f)
{
}

CBillboard::~CBillboard() = default;

bool CBillboard::Update(double)
{
    const TweenTime at{time, life};
    if (time < life) {
        tweens.position.apply(now.position, start.position, at);
        tweens.size.apply(now.size, start.size, at);
        tweens.pivot.apply(now.pivot, start.pivot, at);
        tweens.rotation.apply(now.rotation, start.rotation, at);
        if (tweens.color) {
            D3DXVECTOR4 color = unpack_color(now.color);
            tweens.color.apply(color, unpack_color(start.color), at);
            now.color = pack_color(color);
        }
        if (tweens.alpha) {
            float alpha = alpha_of(now.color) / 255.0f;
            tweens.alpha.apply(alpha, startAlpha, at);
            now.color = with_alpha(now.color, alpha_byte(alpha));
        }
        tweens.uv.apply(now.uv, start.uv, at);
        return true;
    }

    // Past its life only the tweens that outlive it run, each until it says no more.
    bool any = false;
    const auto outlast = [&](auto& tween, auto& value, const auto& from) {
        if (tween.outlives) {
            tween.outlives = tween.apply(value, from, at);
            any = any || tween.outlives;
        }
    };
    outlast(tweens.position, now.position, start.position);
    outlast(tweens.size, now.size, start.size);
    outlast(tweens.pivot, now.pivot, start.pivot);
    outlast(tweens.rotation, now.rotation, start.rotation);
    if (tweens.color && tweens.color.outlives) {
        D3DXVECTOR4 color = unpack_color(now.color);
        outlast(tweens.color, color, unpack_color(start.color));
        now.color = pack_color(color);
    }
    if (tweens.alpha && tweens.alpha.outlives) {
        float alpha = alpha_of(now.color) / 255.0f;
        outlast(tweens.alpha, alpha, startAlpha);
        now.color = with_alpha(now.color, alpha_byte(alpha));
    }
    outlast(tweens.uv, now.uv, start.uv);
    return any;
}

D3DCOLOR CBillboard::VertexColor(D3DCOLOR color) const
{
    return layer == effect_layer::subtracted ? premultiply_color(color) : color;
}

D3DXVECTOR4 CBillboard::VertexWindow() const
{
    D3DXVECTOR4 window = now.uv;
    if (texture && texture->textureWidth != 0 && texture->textureHeight != 0) {
        const float u = static_cast<float>(texture->usedWidth) / texture->textureWidth;
        const float v = static_cast<float>(texture->usedHeight) / texture->textureHeight;
        window.x *= u;
        window.z *= u;
        window.y *= v;
        window.w *= v;
    }
    return window;
}

int CBillboard::WriteScreenQuad(void* out, const ScreenPoint& centre, float pixelsPerUnit,
                                D3DCOLOR specular) const
{
    const float left = -(now.pivot.x + 1) * now.size.x * pixelsPerUnit;
    const float right = (1 - now.pivot.x) * now.size.x * pixelsPerUnit;
    const float top = -(now.pivot.y + 1) * now.size.y * pixelsPerUnit;
    const float bottom = (1 - now.pivot.y) * now.size.y * pixelsPerUnit;
    const D3DXVECTOR4 uv = VertexWindow();
    const D3DCOLOR color = VertexColor(now.color);

    const std::array<D3DXVECTOR2, 4> corners = {
        {{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
    const std::array<D3DXVECTOR2, 4> windows = {{{uv.x, uv.y}, {uv.z, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}}};
    const float cosine = now.rotation != 0 ? std::cos(now.rotation) : 1.0f;
    const float sine = now.rotation != 0 ? std::sin(now.rotation) : 0.0f;

    auto* vertex = static_cast<ScreenVertex*>(out);
    for (std::size_t i = 0; i < corners.size(); ++i, ++vertex) {
        const D3DXVECTOR2 c = corners[i];
        *vertex = {cosine * c.x - sine * c.y + centre.x, cosine * c.y + sine * c.x + centre.y,
                   centre.z, centre.rhw, color, specular, windows[i].x, windows[i].y};
    }
    return 4;
}

int CBillboard::WriteVertices(void* out) const
{
    const std::optional<ScreenPoint> centre = EffectView.Project(now.position);
    if (!centre)
        return 0;
    return WriteScreenQuad(out, *centre, EffectView.unitScale * centre->rhw,
                           EffectView.FogSpecular(*centre));
}

bool CBillboard::Draw() const
{
    std::array<ScreenVertex, max_particle_vertices> buffer;
    const int count = WriteVertices(buffer.data());
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (count == 0 || !device)
        return false;
    device->SetFVF(geometry_fvf(geometry_));
    D3D_SetTexture(0, texture.get());
    if (geometry_ == ParticleGeometry::screen_triangle)
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, buffer.data(), geometry_stride(geometry_));
    else
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, buffer.data(), geometry_stride(geometry_));
    return true;
}

RECTF CBillboard::GetRect() const
{
    const D3DXVECTOR3& p = now.position;
    const D3DXVECTOR2& s = now.size;
    return {p.x - (now.pivot.x + 1) * s.x, p.y + (now.pivot.y + 1) * s.y,
            p.x + (1 - now.pivot.x) * s.x, p.y - (1 - now.pivot.y) * s.y};
}
