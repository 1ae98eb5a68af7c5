#pragma once

#include "effect/particles/billboard.h"
#include "effect/shapes/model_3d.h"
#include "platform/gfx/states.h"
#include "platform/math/plane.h"

#include <functional>
#include <optional>

/// How a model effect looks at one moment.
struct CEffectModelInit {
    D3DXVECTOR3 position;
    D3DXVECTOR3 scale{1, 1, 1};
    float angle = 0;
    D3DCOLOR topColor = 0xFFFFFFFF;
    D3DCOLOR bottomColor = 0xFFFFFFFF;
    D3DXVECTOR4 uv = whole_texture;
};

/// A ring, cone or dome that tweens move through its life, as they do a particle.
class CEffectModel : public CEffect {
public:
    CEffectModel(const CEffectModelInit& init, int group, double life);

    bool Update(double dt) override;
    bool Draw() override;

    D3DXMATRIX WorldMatrix() const;
    /// Breaks the mesh, as it stands now, into shards in its own texture and layer.
    void Shatter(float speed, double shardLife) const;

    CEffectModelInit start;
    CEffectModelInit now;
    double life;
    C3DModel model;
    std::shared_ptr<D3DTexture> texture;
    D3DXVECTOR3 axis{0, 1, 0};
    Easing colorCurve = ease_linear; ///< From the top ring to the bottom one.
    Easing alphaCurve = ease_linear;
    bool facesCamera = false; ///< Its top turns to the viewer.
    bool axisMode = false;    ///< It spins about its own height, which lies along `axis`.
    bool cullCCW = false;
    bool zEnable = true;
    std::optional<D3DXPLANE> clipPlane;
    std::uint32_t addressMode = D3DTADDRESS_WRAP;
    /// Called in each update past the life; true keeps the model, frozen.
    std::function<bool(CEffectModel&)> onEnd;
    /// Its mesh could not be made, and it is not to live on without it: it is gone at its first
    /// update, before it is ever drawn.
    bool discarded = false;

    struct Tweens {
        Tween3 position;
        Tween3 scale;
        Tween1 angle;
        Tween4 uv;
        Tween4 topColor;
        Tween4 bottomColor;
        Tween1 alpha; ///< A factor, starting from 1, of the alphas of the start colours.
    } tweens;

private:
    D3DXMATRIX TextureMatrix() const;
    void TweenColors(TweenTime at);
    void TweenAlpha(TweenTime at);
};
