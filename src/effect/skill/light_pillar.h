#pragma once

#include "effect/kit/kit.h"

// Pillars of light that strike down on a point: a tall beam that turns to the viewer, snaps open,
// holds and closes, over glowing discs on the ground, with rings that widen and flatten at its
// foot. The three pillars differ only by the table of their look and by what they add.

namespace efEffect {

/// What tells one pillar from another.
struct PillarLook {
    double duration; ///< Of the beam, the discs and the side bolts.
    Texture beam;
    float beamWidth;  ///< The beam's half width, in sizes.
    float beamRepeat; ///< How often the beam's texture runs down it, times the size.
    D3DCOLOR disc;
    float discStep;      ///< Each disc is this much wider than the one before.
    float boltOffset;    ///< From the middle, in sizes; 0: no side bolts.
    Texture boltTexture; ///< Empty: the bolt's own.
    D3DCOLOR ring;       ///< Of the ring train.
    double ringInterval;
    float ringSpan; ///< The ring's full width, in sizes.
};

struct PillarArgs {
    Vec3 position{}; ///< Its foot.
    float size = 1;
    double delay = 0; ///< Of all that the constructor builds.
    bool depthTest = true;
};

/// The beam, the discs and the side bolts build themselves; the effect adds a ring model to its
/// train at each interval.
class CLightPillar : public Recipe<PillarArgs> {
public:
    const PillarLook& look() const { return *look_; }
    /// Rings of the train so far.
    int emitted() const { return emitted_; }

protected:
    CLightPillar(const Args& args, const PillarLook& look);

    /// Adds the train's rings that fall into this update, but no more than `last` in all; false
    /// once the last is there.
    bool rings(double dt, int last);
    /// What each ring of the train brings with it.
    virtual void ringAdded() {}

private:
    void beam() const;
    void discs() const;
    void sideBolts() const;

    const PillarLook* look_;
    int emitted_ = 0;
};

/// The light pillar of the seventh skill, orange or blue, which may wait for a delay under a
/// brightening flash. Nothing of it is tested against depth.
class CTashunSkill7 : public CLightPillar {
public:
    static constexpr int ring_count = 9;
    static constexpr double ground_rings_at = 0.01;

    CTashunSkill7(const Vec3& position, bool blue, double delay, float size);

    bool Update(double dt) override;

    bool blue() const { return blue_; }

private:
    bool blue_;
    bool ringsOpened_ = false;
};

/// The beam slash: a wider blue pillar with rippling rings and a crackle of lightning out to a ring
/// that faces the viewer.
class CHoumeizan : public CLightPillar {
public:
    static constexpr int crackle_count = 20;
    static constexpr double crackle_interval = 0.02;

    CHoumeizan(const Vec3& position, float size);

    bool Update(double dt) override;

    int crackles() const { return crackles_; }

private:
    void ringAdded() override;
    void crackle(const D3DXMATRIX& facing);

    int crackles_ = 0;
};

/// The fourth sword skill: an orange pillar with tongues of flame licking up around it.
class CSwordSkill04 : public CLightPillar {
public:
    static constexpr int ring_count = 6;
    static constexpr double flame_interval = 0.01;

    CSwordSkill04(const Vec3& position, float size);

    bool Update(double dt) override;
};

/// The seven blue pillars in a ring of radius 15 and one in the middle, a second late.
void fx_pillar_circle(const Vec3& centre, float size);
/// Opening rings and an orange pillar, then `fx_fire_vortex`.
void fx_fire_pillar(const Vec3& position, float size);
/// Opening rings, five orange pillars in a ring of radius `size` a fifth of a second late, and a
/// larger one in the middle.
void fx_pillar_star(const Vec3& position, float size);

} // namespace efEffect
