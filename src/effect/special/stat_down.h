#pragma once

#include "effect/kit/kit.h"

// A lowered ability: thin streaks fall through a ring around the unit.

namespace efEffect {

struct DownerArgs {
    Vec3 position{}; ///< The ground under the unit.
    float heightScale = 3;
    float radius = 1; ///< Of the ring, and of the streaks' size.
    D3DCOLOR color = 0xC8C83232;
};

/// Sixty streaks, one every 0.015 seconds.
class CDowner : public Recipe<DownerArgs> {
public:
    explicit CDowner(const Args& args);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    bool Update(double dt) override;

private:
    static constexpr int streak_count_ = 60;

    void Streak() const;

    int emitted_ = 0;
};

/// The streaks in a colour, for a request of that scale.
CDowner& fx_stat_down(const Vec3& position, float scale, D3DCOLOR color);
CDowner& fx_stat_down_red(const Vec3& position, float scale);
CDowner& fx_stat_down_orange(const Vec3& position, float scale);
/// A shower of blue crosses from the top down, then blue streaks.
void fx_stat_down_falling_crosses(const Vec3& position, float scale);

} // namespace efEffect
