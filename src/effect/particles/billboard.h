#pragma once

#include "effect/effect.h"
#include "effect/tween.h"

#include <memory>

class D3DTexture;

/// The texture window (u0, v0, u1, v1) that shows a whole picture.
inline constexpr D3DXVECTOR4 whole_texture{0, 0, 1, 1};

/// How a particle looks at one moment.
struct CBillboardInit {
    D3DXVECTOR3 position;
    D3DXVECTOR2 size;  ///< Half the width and half the height.
    D3DXVECTOR2 pivot; ///< Where the position lies in the quad, from -1 to 1 on each axis.
    float rotation = 0;
    D3DCOLOR color = 0xFFFFFFFF;
    D3DXVECTOR4 uv = whole_texture;
};

/// Red, green, blue and alpha from 0 to 1. Packing truncates.
D3DXVECTOR4 unpack_color(D3DCOLOR color);
D3DCOLOR pack_color(const D3DXVECTOR4& rgba);
/// Red, green and blue scaled by the alpha.
D3DCOLOR premultiply_color(D3DCOLOR color);

/// What a particle's vertices are.
enum class ParticleGeometry : std::uint8_t { screen_quad, world_quad, screen_triangle };

/// A particle: a textured quad that faces the camera, and that tweens move through its life. It
/// is no effect; `CVertexMgr` runs all those of a layer together.
class CBillboard {
public:
    explicit CBillboard(const CBillboardInit& init = {}, int layer = effect_layer::added,
                        double life = 1);
    CBillboard(const CBillboard&) = default;
    CBillboard& operator=(const CBillboard&) = default;
    virtual ~CBillboard();

    /// Runs the tweens at `time`, which includes `dt` already. False when the particle is over.
    virtual bool Update(double dt);
    /// Writes at most four vertices of its geometry, and answers how many; none when out of sight.
    virtual int WriteVertices(void* out) const;
    ParticleGeometry geometry() const { return geometry_; }

    /// Draws it by itself, under the device's states. False when it is out of sight.
    bool Draw() const;
    /// What it covers of the world's x-y plane, were it not rotated.
    RECTF GetRect() const;

    double time = 0; ///< Negative while it waits.
    double life;
    double speed = 1;
    std::uint32_t updateMask;
    std::uint32_t drawMask = effect_class::ordinary;
    int layer;
    bool managed = false;
    bool started = false;
    bool kept = false; ///< Its manager does not delete it; its owner must outlast that manager.
    bool zEnable = true;
    std::shared_ptr<D3DTexture> texture; ///< Null draws the plain colour.

    CBillboardInit now;
    CBillboardInit start;
    float startAlpha; ///< From 0 to 1.

    struct Tweens {
        Tween1 alpha; ///< Runs after `color`, and so overrides its alpha.
        Tween2 size;
        Tween3 position;
        Tween1 rotation;
        Tween2 pivot;
        Tween4 color;
        Tween4 uv;
    } tweens;

protected:
    /// The colour and the texture window as they go into the vertices.
    D3DCOLOR VertexColor(D3DCOLOR color) const;
    D3DXVECTOR4 VertexWindow() const;
    /// The quad around a point of the screen, at `pixelsPerUnit`.
    int WriteScreenQuad(void* out, const struct ScreenPoint& centre, float pixelsPerUnit,
                        D3DCOLOR specular) const;

    ParticleGeometry geometry_ = ParticleGeometry::screen_quad;
};
