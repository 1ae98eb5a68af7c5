#pragma once

#include "corex/numbers.h"
#include "platform/math/vector.h"

#include <bit>
#include <cstdint>

/// An extra parameter of a request: 32 bits that most effects read as a float, and a few as an
/// integer.
class EffectParam {
public:
    constexpr EffectParam(float value = 0) : bits_(std::bit_cast<std::int32_t>(value)) {}

    static constexpr EffectParam from_bits(std::int32_t bits)
    {
        EffectParam param;
        param.bits_ = bits;
        return param;
    }

    constexpr operator float() const { return std::bit_cast<float>(bits_); }
    /// The whole part of the float.
    constexpr int truncated() const { return real_to_int(static_cast<float>(*this)); }
    constexpr std::int32_t bits() const { return bits_; }

private:
    std::int32_t bits_;
};

/// Asks the catalogue for an effect. What the fields beyond the position mean is up to each number.
struct EffectRequest {
    int effectId = 0;
    double startTime = 0;
    D3DXVECTOR3 position{};
    D3DXVECTOR3 target{};   ///< Where a flight, beam or breath ends.
    D3DXVECTOR3 rotation{}; ///< x is the facing, about the vertical.
    float scale = 1;
    int variant = 0; ///< Mostly an element, which chooses the colours.
    EffectParam param1{};
    EffectParam param2{};

    float angle() const { return rotation.x; }
};
