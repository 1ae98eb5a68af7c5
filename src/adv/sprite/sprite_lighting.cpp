#include "adv/sprite/sprite_lighting.h"

#include "corex/merge_sort.h"
#include "platform/gfx/device.h"

#include <algorithm>
#include <vector>

namespace sprite_lighting {
namespace {

constexpr std::uint32_t kLightSlots = 8;

struct shining_t {
    float weight = 0;
    D3DXVECTOR3 half; ///< Between the light's direction onto the sprite and the camera's.
};

float lightness(const D3DXCOLOR& colour)
{
    const float most = std::max({colour.r, colour.g, colour.b});
    const float least = std::min({colour.r, colour.g, colour.b});
    return (most + least) / 2;
}

/// How strongly a light reaches the point: 0 for not at all.
float attenuation(const D3DLIGHT9& light, const D3DXVECTOR3& position)
{
    if (light.Type == D3DLIGHT_DIRECTIONAL)
        return 1;
    const float distance = D3DXVec3Length(position - light.Position);
    if (!(distance <= light.Range))
        return 0;
    const float falloff = light.Attenuation0 + light.Attenuation1 * distance +
                          light.Attenuation2 * distance * distance;
    return falloff > 0 ? 1 / falloff : 0;
}

std::vector<shining_t> shining_lights(const platform::GraphicsDevice& device,
                                      const D3DXVECTOR3& position, const D3DXVECTOR3& eye)
{
    const D3DXVECTOR3 view = D3DXVec3Normalize(position - eye);
    std::vector<shining_t> lights;
    for (std::uint32_t slot = 0; slot < kLightSlots; ++slot) {
        if (!device.GetLightEnable(slot))
            continue;
        const D3DLIGHT9 light = device.GetLight(slot);
        const float weight = attenuation(light, position) * lightness(light.Diffuse);
        if (!(weight > 0))
            continue;
        const D3DXVECTOR3 onto = light.Type == D3DLIGHT_DIRECTIONAL
                                     ? D3DXVec3Normalize(light.Direction)
                                     : D3DXVec3Normalize(position - light.Position);
        lights.push_back({weight, D3DXVec3Normalize(onto + view)});
    }
    return lights;
}

} // namespace

D3DXVECTOR3 lit_normal(const platform::GraphicsDevice& device, const D3DXVECTOR3& position,
                       const D3DXVECTOR3& eye)
{
    std::vector<shining_t> lights = shining_lights(device, position, eye);
    if (lights.empty())
        return D3DXVec3Normalize(eye - position);
    pellmar::merge_sort(lights.begin(), lights.end(),
                        [](const shining_t& a, const shining_t& b) { return a.weight > b.weight; });
    D3DXVECTOR3 half = lights.front().half;
    float weight = lights.front().weight;
    for (std::size_t i = 1; i < lights.size(); ++i) {
        const float share = lights[i].weight / weight * 0.5f;
        half = D3DXVec3Normalize(D3DXVec3Lerp(half, lights[i].half, share));
        weight += (lights[i].weight - weight) * share;
    }
    return -half;
}

} // namespace sprite_lighting
