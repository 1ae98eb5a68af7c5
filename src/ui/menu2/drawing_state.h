#pragma once

#include "device/graphics/guards.h"

#include <cstdint>
#include <utility>

// The brackets that menus draw in. Those for single states are in device/graphics/guards.h.

namespace menu2 {

using FilterState = pellmar::graphic::sampler_filter_guard;

/// Gives a variable another value for a scope.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value)))
    {
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(saved_); }

private:
    T& variable_;
    T saved_;
};

/// Pictures that are loaded while this lives keep their full size.
class FullSizeTextures {
public:
    FullSizeTextures();
    FullSizeTextures(const FullSizeTextures&) = delete;
    FullSizeTextures& operator=(const FullSizeTextures&) = delete;
    ~FullSizeTextures();

private:
    std::uint32_t saved_divisor_;
};

/// Puts the device into the state that appearances and menus expect, and everything back.
class DrawingState {
public:
    explicit DrawingState(bool linear_filter);

private:
    render_state_guard render_states_[21];
    pellmar::graphic::device_sampler_state_guard addressing_[2];
    FilterState filter_;
    pellmar::graphic::stream_source_guard stream_;
    pellmar::graphic::index_buffer_guard indices_;
    texture_stage_guard texture_;
    pellmar::graphic::fvf_guard fvf_;
    FullSizeTextures full_size_;
};

/// Limits drawing to a rectangle of the screen.
class ClipState {
public:
    explicit ClipState(const RECT& target);

    /// Clips to another rectangle from now on.
    void Retarget(const RECT& target);
    /// Goes back to the clipping from before, until the next `Apply`.
    void RestoreScissor();
    /// Clips to the target again after `RestoreScissor`.
    void Apply();

    const RECT& target() const { return target_; }

private:
    RECT target_;
    RECT outer_rect_;
    std::uint32_t outer_enabled_;
    bool pending_ = false;
    pellmar::graphic::scissor_guard guard_;
};

} // namespace menu2
