#pragma once

#include "effect/kit/kit.h"

// Snow storms, a burst of frost that spirals into a point, and a black hole.

namespace efEffect {

struct BlizzardArgs {
    Vec3 position{};
    bool region = true; ///< It has an area that its requester registers; else it registers itself.
    bool disc = true;   ///< A pale disc under the storm.
    double life = 3;
    double startTime = 0;
    float size = 1;   ///< Of the disc and the area.
    float spread = 1; ///< How wide the storm blows.
};

/// Slanting streaks of wind and swirling flakes over a disc. Without an area it is drawn wider at
/// its middle than at its edges.
class CBlizzard : public Recipe<BlizzardArgs> {
public:
    explicit CBlizzard(const Args& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

private:
    void streak(int i) const;
    void flake() const;

    Carrier region_;
};

/// Two storms that live three seconds, the second wider.
void spawn_blizzard_pair(const Vec3& position, float scale);
/// The pair and a larger pair around it.
void spawn_blizzard_double_pair(const Vec3& position, float scale);
/// Both pairs, without discs or sounds.
void spawn_blizzard_storm(const Vec3& position, float scale);
/// The pair without discs or sounds.
void spawn_blizzard_streaks(const Vec3& position, float scale);

/// Frost rings that close on a point, smoke that spirals into it and glints that gather above it.
void spawn_frost_burst(const Vec3& centre, float scale);

/// Spirals twice into the start while it rises: p1 is (start angle, start radius, height).
bool tween_vortex(Vec3& out, const Vec3& start, TweenTime at, const Tween3& tween);

} // namespace efEffect
