#pragma once

#include "effect/particles/billboard.h"

#include <span>

/// The particles of one layer, as one effect. The first particle makes it, and it ends with the
/// last.
class CVertexMgr : public CEffect {
public:
    static constexpr int layer_count = 16;

    ~CVertexMgr() override;

    /// Hands a particle to the manager of its layer, which owns it from now on.
    /// Null, and nothing done, for no particle.
    static CBillboard* AddPrimitive(std::unique_ptr<CBillboard> particle);

    /// The particles of a layer in drawing order, with null for the free entries.
    static std::span<const std::unique_ptr<CBillboard>> Particles(int layer);

    bool Update(double dt) override;
    bool Draw() override;

private:
    explicit CVertexMgr(int layer);

    bool HasParticles() const { return particles_.size() != freeParticles_.size(); }
    void Remove(std::size_t index);

    std::vector<std::unique_ptr<CBillboard>> particles_;
    std::vector<std::size_t> freeParticles_; ///< The one freed last is at the back.
};
