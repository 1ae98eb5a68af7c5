#pragma once

#include "effect/kit/kit.h"

namespace efEffect {

/// A mark that stays on a spot of the field for as long as its holder keeps it. It is not
/// registered: the holder registers, moves, rescales, recolours, silences and deletes it.
class SpotMarker : public Timeline {
public:
    void SetPosition(const D3DXVECTOR3& position) override { position_ = position; }
    void SetScale(float size) override { size_ = size; }
    void SetColor(D3DCOLOR colour) override { colour_ = colour; }
    void SetAlpha(int alpha) override { alpha_ = alpha; }

protected:
    SpotMarker(const Vec3& position, float size, D3DCOLOR colour)
        : Timeline({.registered = false}), position_(position), size_(size), colour_(colour)
    {
    }

    Vec3 position_;
    float size_;
    D3DCOLOR colour_;
    int alpha_ = 255;
};

} // namespace efEffect
