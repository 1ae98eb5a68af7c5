#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DSSound;

/// Something that happens at a moment of an animation.
struct AnimationEvent {
    /// `value` is the number of a sound effect. All other kinds are the owner's to define.
    static constexpr std::uint32_t sound_kind = 0;

    std::uint32_t tick = 0;
    std::uint32_t kind = sound_kind;
    std::uint32_t value = 0;
    std::shared_ptr<DSSound> sound; ///< Null when it could not be loaded.
};

/// The events of one animation set.
struct AnimationEventBlock {
    /// The animation keeps its last pose instead of looping.
    static constexpr std::uint32_t hold_mode = 1;

    std::uint32_t mode = 0;
    std::vector<AnimationEvent> events;
};
