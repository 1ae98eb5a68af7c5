#pragma once

#include "platform/gfx/states.h"
#include "platform/math/color.h"

/// The device's vertex fog, for code that transforms its own vertices and so has to fog them too.
struct DeviceFog {
    std::uint32_t mode = D3DFOG_NONE;
    float density = 0;
    float start = 0;
    float end = 0;
    D3DCOLOR color = 0;

    /// How much of a colour is left at a distance, from 0 to 1.
    float factor(float distance) const;
};

DeviceFog read_device_fog();
