#pragma once

#include "effect/kit/particle.h"

namespace efEffect {

/// A particle that an effect keeps to itself: as the unseen body of a missile, as the area it
/// reaches, or as a card that it draws. It starts empty.
class Carrier {
public:
    /// Make the particle, to be dressed by the caller.
    Particle billboard(Texture texture = {}, int layer = layer::added);
    Particle primitive(Texture texture = {}, int layer = layer::added);
    /// A quad in the world that plays the cells of a sheet.
    Particle primitive_sprite(Texture texture, const SpriteSheetAnim& sheet,
                              int layer = layer::added);

    explicit operator bool() const { return particle_ != nullptr; }
    CBillboard* operator->() const { return particle_.get(); }
    const Vec3& position() const { return particle_->now.position; }

    /// Ages and updates it. False when it is over, or when there is none.
    bool advance(double dt);
    /// Draws it unlit, in the world's own coordinates.
    void draw() const;
    /// Appends its rectangle, less the share `inset` of its size on every side.
    void collect(std::vector<RECTF>& rects, float inset = 0) const { collect(rects, inset, inset); }
    /// The same, with one share across and another up and down; a negative share widens it.
    void collect(std::vector<RECTF>& rects, float insetX, float insetY) const;

private:
    std::unique_ptr<CBillboard> particle_;
};

/// Several carriers, each dropped when it is over.
class Carriers {
public:
    /// The reference is good until the next call.
    Carrier& add() { return carriers_.emplace_back(); }
    bool empty() const { return carriers_.empty(); }

    /// False when none is left.
    bool advance(double dt);
    void draw() const;
    void collect(std::vector<RECTF>& rects, float inset = 0) const;

    auto begin() { return carriers_.begin(); }
    auto end() { return carriers_.end(); }

private:
    std::vector<Carrier> carriers_;
};

} // namespace efEffect
