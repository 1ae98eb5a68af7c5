#pragma once

#include "effect/kit/kit.h"

#include <string>

// Bursts of leaves: petals, maple and ginkgo leaves or feathers thrown up out of a point, that
// flutter down to the ground, turning over as they fall, and fade.

namespace efEffect {

struct SakuraArgs {
    std::u16string texture = u"sakura";
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float spread = 1; ///< How far a leaf is thrown.
    int maxLeaves = 40;
    float groundHeight = 0;
    int leafLayer = layer::blended;
    bool rests = false;    ///< A leaf lies still on the ground for the end of its life.
    double duration = 1.5; ///< The mean life of a leaf.
    double startDelay = 0;
    float leafSize = 0.4f; ///< The mean half size of a leaf.
};

/// Throws ten leaves every hundredth of a second until all are out, and ends there.
class CSakura : public Recipe<SakuraArgs> {
public:
    static constexpr double interval = 0.01;
    static constexpr int leaves_a_beat = 10;

    explicit CSakura(const Args& args) : Recipe(args, {.startTime = -args.startDelay}) {}

    bool Update(double dt) override;

    /// Also those that their batch refused.
    int emitted() const { return emitted_; }

private:
    void leaf();

    int emitted_ = 0;
};

/// A burst of leaves that keep falling until they vanish.
CSakura& fx_leaf_burst(SakuraArgs args);

} // namespace efEffect
