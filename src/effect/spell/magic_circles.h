#pragma once

#include "effect/kit/kit.h"

// Circles on the ground under whoever casts or acts.

namespace efEffect {

struct MagicSquareArgs {
    Vec3 centre{};
    D3DCOLOR color = 0x506464C8;
    float turnRate = 1; ///< Radians a second.
    double duration = 1;
    float size = 1;
};

/// A turning circle, laid again and again so that it glows while it turns.
class CMagicSquare : public Recipe<MagicSquareArgs> {
public:
    explicit CMagicSquare(const Args& args);

    void SetPosition(const D3DXVECTOR3& position) override { centre = position; }
    /// 0 lets it end after its duration; anything else keeps it until it is deleted.
    void SetAlpha(int flag) override { autoEnd = flag == 0; }
    bool Update(double dt) override;

    bool autoEnd = true;
};

struct SkillArgs {
    Vec3 centre{};
    D3DCOLOR color = 0x6464C8; ///< Only its red, green and blue.
    double speed = 1;
    float size = 3;
    float ringHeight = 12;
};

/// The start of a skill: streaks rise from a circle, and four rings widen and sink.
class CSkill : public Recipe<SkillArgs> {
public:
    static constexpr int ring_count = 4;

    explicit CSkill(const Args& args);

    void SetPosition(const D3DXVECTOR3& position) override { centre = position; }
    /// 0 stops it.
    void SetAlpha(int flag) override { stopped = flag == 0; }
    bool Update(double dt) override;

    bool stopped = false;
    int rings = 0;

private:
    void Streak();
    void Ring();
};

} // namespace efEffect
