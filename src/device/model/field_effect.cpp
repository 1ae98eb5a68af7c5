#include "device/model/field_effect.h"

#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/texture.h"
#include "device/model/model_effects.h"

#include <bit>

using platform::Effect;
using platform::GraphicsDevice;

namespace {

constexpr const char* technique_names[] = {"DefaultMap",  "DefaultMap2",  "NormalMap",
                                           "ParallaxMap", "ReflectMap",   "WaterMap",
                                           "UnderMap",    "WaterUnderMap"};

constexpr std::uint32_t lights_sent = 8;
constexpr auto light_off = static_cast<D3DLIGHTTYPE>(0x7FFFFFFF);

template <class Record>
void set_record(Effect& effect, std::string_view name, const Record& record)
{
    effect.SetFloats(name,
                     std::bit_cast<std::array<float, sizeof(Record) / sizeof(float)>>(record));
}

D3DXVECTOR4 without_alpha(const D3DXCOLOR& color)
{
    return {color.r, color.g, color.b, 0};
}

/// A light in the object's space, with only what its type uses.
D3DLIGHT9 pack_light(const D3DLIGHT9& light, const D3DXMATRIX& to_object, bool lighting)
{
    D3DLIGHT9 packed{.Type = light.Type, .Diffuse = {1, 1, 1, 1}, .Attenuation0 = 1};
    if (lighting) {
        packed.Diffuse = light.Diffuse;
        packed.Specular = light.Specular;
        packed.Ambient = light.Ambient;
    }
    if (light.Type == D3DLIGHT_POINT || light.Type == D3DLIGHT_SPOT)
        packed.Position = D3DXVec3Transform(light.Position, to_object).xyz();
    if (light.Type == D3DLIGHT_DIRECTIONAL || light.Type == D3DLIGHT_SPOT)
        packed.Direction = D3DXVec3Normalize(D3DXVec3TransformNormal(light.Direction, to_object));

    switch (light.Type) {
    case D3DLIGHT_POINT:
        packed.Range = 1;
        packed.Attenuation0 = light.Attenuation0;
        packed.Attenuation1 = light.Attenuation1;
        packed.Attenuation2 = light.Attenuation2;
        break;
    case D3DLIGHT_SPOT:
        packed.Range = light.Range;
        packed.Falloff = light.Falloff;
        packed.Theta = light.Theta;
        packed.Phi = light.Phi;
        break;
    case D3DLIGHT_DIRECTIONAL: (lighting ? packed.Theta : packed.Phi) = 1; break;
    }
    return packed;
}

void send_transforms(Effect& effect, const GraphicsDevice& device)
{
    const D3DXMATRIX world_view =
        device.GetTransform(D3DTS_WORLD) * device.GetTransform(D3DTS_VIEW);
    effect.SetMatrix("mWV", world_view);
    effect.SetVector("vEyePos",
                     D3DXVec3Transform({}, D3DXMatrixInverse(world_view).value_or(D3DXMATRIX())));
    effect.SetMatrix("mTex0", texture_transform(0));
    effect.SetMatrix("mTex1", texture_transform(1));
}

void send_lighting(Effect& effect, const GraphicsDevice& device)
{
    const bool lighting = device.GetRenderState(D3DRS_LIGHTING) != 0;
    const D3DXMATRIX to_object =
        D3DXMatrixInverse(device.GetTransform(D3DTS_WORLD)).value_or(D3DXMATRIX());
    std::array<D3DLIGHT9, lights_sent> lights;
    for (std::uint32_t i = 0; i < lights_sent; ++i) {
        const bool shines = device.GetLightEnable(i) && i < device.GetDeviceCaps().MaxActiveLights;
        lights[i] = shines ? pack_light(device.GetLight(i), to_object, lighting)
                           : D3DLIGHT9{.Type = light_off, .Attenuation0 = 1};
    }
    set_record(effect, "LightObj", lights);

    const D3DMATERIAL9& material = device.GetMaterial();
    const D3DXCOLOR ambient(device.GetRenderState(D3DRS_AMBIENT));
    set_record(effect, "Material", material);
    effect.SetVector("AmbientColor", lighting ? without_alpha(ambient) : D3DXVECTOR4());
    effect.SetVector("LightSpecular", lighting ? without_alpha(material.Specular) : D3DXVECTOR4());
    effect.SetFloat("Power", lighting ? material.Power : 0);
}

void send_fog(Effect& effect, const GraphicsDevice& device)
{
    const float end = device.GetRenderStateFloat(D3DRS_FOGEND);
    const float depth = end - device.GetRenderStateFloat(D3DRS_FOGSTART);
    const bool fog = device.GetRenderState(D3DRS_FOGENABLE) != 0;
    effect.SetVector("vFog", fog ? D3DXVECTOR4(end / depth, -1 / depth, 0, 0) : D3DXVECTOR4());
}

void send_maps(Effect& effect, const FieldSurface& surface)
{
    const auto send = [&](const char* name, const D3DTexture* texture) {
        const auto image = image_of(texture);
        if (image)
            effect.SetTexture(name, image);
        return image;
    };
    send("NormalMap", surface.normal_map);
    const auto reflection = send("ReflectMap", surface.reflection);
    const auto cube = send("CubeMap", surface.cube);
    if (reflection || cube)
        effect.SetFloat("WaterWave", surface.wave);
    if (reflection)
        effect.SetFloat("Aspect", static_cast<float>(reflection->width()) / reflection->height());
    effect.SetBool("ReflectEnable", reflection != nullptr);
    effect.SetBool("CubeEnable", cube != nullptr);
    if (send("UnderMap", surface.under_water))
        effect.SetFloat("UnderWave", surface.under_wave);
    effect.SetFloat("HeightScale", surface.height_scale);
}

} // namespace

HRESULT FieldEffectState::Load()
{
    return load_model_effect(normal_map_effect(), effect);
}

HRESULT FieldEffectState::SelectFieldTechnique(FieldTechnique type)
{
    const auto index = static_cast<std::size_t>(type);
    if (index >= std::size(technique_names))
        return E_FAIL;
    technique = type;
    if (!effect || !effect->effect || !effect->effect->HasTechnique(technique_names[index]))
        return E_FAIL;

    HRESULT result = effect->effect->SetTechnique(technique_names[index]);
    if (SUCCEEDED(result))
        result = effect->Begin();
    return FAILED(result) ? result : effect->effect->BeginPass(0);
}

HRESULT FieldEffectState::SetFieldObjectConstants(const FieldSurface& surface)
{
    if (!effect || !effect->effect)
        return E_FAIL;
    Effect& shaders = *effect->effect;
    const GraphicsDevice& device = D3DApp::Device();
    send_transforms(shaders, device);
    send_lighting(shaders, device);
    send_fog(shaders, device);
    shaders.SetTexture("DecaleTex", image_of(surface.base));
    if (technique >= FieldTechnique::NormalMap)
        send_maps(shaders, surface);
    return S_OK;
}

HRESULT FieldEffectState::EndFieldTechnique()
{
    return effect ? effect->End() : E_FAIL;
}
