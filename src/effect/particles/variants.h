#pragma once

#include "effect/particles/billboard.h"
#include "platform/math/matrix.h"

#include <array>
#include <optional>

/// The rotation by `angle` about `axis`; or in `axisMode` about the vertical, which is then tilted
/// onto `axis`.
D3DXQUATERNION axis_rotation(const D3DXVECTOR3& axis, bool axisMode, float angle);

/// A quad in the world. Unturned it lies flat, with the top of its picture towards +z.
class CPrimitive : public CBillboard {
public:
    explicit CPrimitive(const CBillboardInit& init = {}, int layer = effect_layer::added,
                        double life = 1);

    int WriteVertices(void* out) const override;

    D3DXVECTOR3 axis{0, 1, 0};
    bool axisMode = false;    ///< `axis` is its normal, not what it turns about.
    bool facesCamera = false; ///< Its height runs along `axis`, and it turns to the eye.

private:
    /// The turn last worked out, and what it was worked out from.
    struct Turn {
        D3DXVECTOR3 axis;
        bool axisMode;
        float angle;
        D3DXQUATERNION rotation;
    };

    /// The turn for the present axis and angle, worked out again only when either has changed.
    const D3DXQUATERNION& CurrentTurn() const;

    mutable std::optional<Turn> turn_;
};

/// A shard: one triangle around its position.
class CTriangle : public CBillboard {
public:
    struct Corner {
        D3DXVECTOR3 offset;
        D3DCOLOR color = 0xFFFFFFFF;
        D3DXVECTOR2 uv;
    };

    explicit CTriangle(const CBillboardInit& init = {}, int layer = effect_layer::added,
                       double life = 1);

    int WriteVertices(void* out) const override;

    std::array<Corner, 3> corners;
    D3DXVECTOR3 axis{0, 1, 0};
    bool axisMode = false;
};

/// A quad whose position and size are pixels.
class C2DPlane : public CBillboard {
public:
    using CBillboard::CBillboard;

    int WriteVertices(void* out) const override;

    bool projected = false; ///< The position is a point of the world after all.
};

/// A particle that leaves copies of itself behind, which stay in place and run its other tweens.
class CBBAfter : public CBillboard {
public:
    using CBillboard::CBillboard;

    bool Update(double dt) override;

    double interval = 0.1;
    std::optional<double> afterLife; ///< The particle's own life unless set.

private:
    void SpawnAfterImage() const;
};

/// Steps through the cells of a picture, row by row.
struct SpriteSheetAnim {
    /// What follows the first run.
    enum class Mode { first_frame = 0, loop = 1, hold = 2 };

    int columns = 1; ///< Frames in a row of the sheet.
    float frameU = 1; ///< The size of a frame, in the texture's units.
    float frameV = 1;
    int frameCount = 1;
    int firstFrame = 0;
    double period = 1;
    Mode mode = Mode::hold;
    Easing curve = ease_linear;

    int FrameAt(double time) const;
    /// The part of the texture window `sheet` that shows the frame of that time.
    D3DXVECTOR4 WindowAt(double time, const D3DXVECTOR4& sheet) const;
    /// Updates a particle and narrows its window to the frame.
    bool Animate(CBillboard& particle, double dt) const;
};

class CBBSprite : public CBillboard, public SpriteSheetAnim {
public:
    using CBillboard::CBillboard;

    bool Update(double dt) override { return Animate(*this, dt); }
};

class CPRSprite : public CPrimitive, public SpriteSheetAnim {
public:
    using CPrimitive::CPrimitive;

    bool Update(double dt) override { return Animate(*this, dt); }
};
