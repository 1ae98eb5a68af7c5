#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Fire made of travelling smoke: breath that streams to a point, a ball that bursts into streaks,
// and flames that spring up in a row.

namespace efEffect {

struct FireBreathArgs {
    double life = 1; ///< Of the travel.
    Vec3 start{};
    Vec3 end{};
    float size = 1;
    D3DCOLOR color = 0xC8C85032;
    bool blendedLayer = true; ///< Puffs on the layer drawn both blended and added, else added.
};

/// A stream of puffs from `start` to `end`, growing as they go.
class CFireBreath : public Recipe<FireBreathArgs> {
public:
    explicit CFireBreath(const Args& args, double startTime = 0);

    bool Update(double dt) override;
};

/// The colour of a breath by its index, 1 to 6; any other is the first.
D3DCOLOR fire_breath_color(int index);

/// `count` streams a fifth of a second apart, at 100 a second: at least one.
void spawn_fire_breath_streams(const Vec3& start, const Vec3& end, float size, D3DCOLOR color,
                               double duration);
/// Five streams side by side, in a fan of 72 degrees about the line to `target`, for `duration`.
void spawn_fire_breath_fan(const Vec3& start, const Vec3& target, float size, int colorIndex,
                           double duration);

struct FireStreakArgs {
    Vec3 position{};
    D3DCOLOR color = 0xC8C85032;
    float angle = 0; ///< In the x-y plane.
    float distance = 1;
    double life = 1;
    float size = 1;
};
/// A flame that flies straight, with its trail; the carrier goes along its path.
void fx_fire_streak(Carrier& carrier, const FireStreakArgs& args);

/// A fire ball that falls at an angle, bursts into a ring on landing and throws eight streaks
/// outwards. Not registered.
class CFireBurst : public Timeline {
public:
    /// p1 is the angle in half turns below the level, mirrored for a negative facing; a p2 other
    /// than 0 puts it in the second update class.
    CFireBurst(const EffectRequest& request, D3DCOLOR color);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    bool landed() const { return !carrier_; }

private:
    void land();

    float size_;
    D3DCOLOR color_;
    Carrier carrier_;
    Carriers streaks_;
};

/// A row of flames that spring up a tenth of a second apart. Not registered.
class CGroundFlame : public Timeline {
public:
    /// p1 is the number of flames, truncated; a negative one runs against the facing. `big` makes
    /// them larger, with an aura each.
    CGroundFlame(const EffectRequest& request, D3DCOLOR color, bool big);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    unsigned flameCount() const { return count_; }
    unsigned flamesMade() const { return made_; }

private:
    static constexpr double region_life = 0.8;
    static constexpr double interval = 0.1;

    void flame();

    Vec3 position_;
    float direction_;
    float size_;
    D3DCOLOR color_;
    unsigned made_ = 0;
    unsigned count_;
    bool big_;
    std::vector<Carrier> regions_; ///< One for each flame; empty once over.
};

struct FlameArgs {
    Vec3 position{};
    float puffSize = 1;
    float spread = 1;
    D3DCOLOR color = 0xC8C85032;
};

/// Tongues of flame from one point, for four tenths of a second.
class CFlame : public Recipe<FlameArgs> {
public:
    explicit CFlame(const Args& args);

    bool Update(double dt) override;
};

} // namespace efEffect
