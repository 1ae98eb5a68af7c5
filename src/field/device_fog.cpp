#include "field/device_fog.h"

#include "device/graphics/application.h"

#include <algorithm>
#include <cmath>

float DeviceFog::factor(float distance) const
{
    const float depth = density * distance;
    float left = 1;
    switch (mode) {
    case D3DFOG_EXP: left = std::exp(-depth); break;
    case D3DFOG_EXP2: left = std::exp(-depth * depth); break;
    case D3DFOG_LINEAR: left = (end - distance) / (end - start); break;
    }
    return left > 0 ? std::min(left, 1.0f) : 0;
}

DeviceFog read_device_fog()
{
    const auto& device = D3DApp::Device();
    DeviceFog fog{.density = device.GetRenderStateFloat(D3DRS_FOGDENSITY),
                  .start = device.GetRenderStateFloat(D3DRS_FOGSTART),
                  .end = device.GetRenderStateFloat(D3DRS_FOGEND),
                  .color = device.GetRenderState(D3DRS_FOGCOLOR)};
    if (device.GetRenderState(D3DRS_FOGENABLE))
        fog.mode = device.GetRenderState(device.GetRenderState(D3DRS_RANGEFOGENABLE) == 1
                                             ? D3DRS_FOGVERTEXMODE
                                             : D3DRS_FOGTABLEMODE);
    return fog;
}
