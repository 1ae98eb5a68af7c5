#pragma once

#include "effect/particles/billboard.h"

#include <string_view>

struct BeamArgs {
    std::u16string_view texture{};
    D3DCOLOR color = 0xFFFFFFFF;
    bool fades = true; ///< Ageing points fade; else the ribbon narrows there.
    double fadeTime = 1;
    float halfWidth = 1;
    float vScroll = 0; ///< A second.
    float uLeft = 0;
    float uRight = 1;
    bool depthTest = true;
    bool registered = true; ///< Else its owner calls `Advance` and `Draw`.
};

/// A ribbon along the path of a moving head, with lights at that head. It ends when all its
/// points have aged out and its lights are over.
class CEffectBeam : public CEffect {
public:
    static constexpr std::size_t max_points = 129;

    explicit CEffectBeam(const BeamArgs& beam);

    /// Appends a point to the trail, dropping the oldest of a full one.
    void AddPoint(const D3DXVECTOR3& point);
    /// Moves the newest point.
    void MoveHead(const D3DXVECTOR3& point);
    /// A new light at the head, to be dressed by the caller. It runs on the beam's time.
    CBillboard& AddParticle();

    bool Update(double dt) override;
    bool Draw() override;

    /// Moves the time on and updates.
    bool Advance(double dt);
    bool IsFinished() const { return allExpired_ && headParticles_.empty(); }

    D3DCOLOR color;
    std::shared_ptr<D3DTexture> texture;
    float uLeft;
    float uRight;
    float halfWidth;
    double fadeTime;
    float vScroll;
    bool fades;
    bool zEnable;

private:
    struct TrailPoint {
        D3DXVECTOR3 position;
        double age = 0;
        float v = 0;
    };

    void MeasureHead();
    float Opacity(const TrailPoint& point) const;
    void DrawTrail() const;
    void DrawHead() const;

    std::vector<TrailPoint> trail_; ///< The oldest first.
    std::vector<std::unique_ptr<CBillboard>> headParticles_;
    bool allExpired_ = false;
};
