#pragma once

#include "platform/basic_types.h"

/// A rectangle whose edges need not lie on whole pixels.
struct RECTF {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    bool operator==(const RECTF&) const = default;
};

inline RECTF ToRectF(const RECT& rect)
{
    return {static_cast<float>(rect.left), static_cast<float>(rect.top),
            static_cast<float>(rect.right), static_cast<float>(rect.bottom)};
}
