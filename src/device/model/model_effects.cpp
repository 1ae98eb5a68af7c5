#include "device/model/model_effects.h"

#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "device/graphics/effect.h"
#include "device/graphics/texture.h"

HRESULT load_model_effect(const platform::EffectSource& source, std::shared_ptr<D3DEffect>& out)
{
    platform::RegisterEffectSource(source);
    const std::u16string path = CreateFileName(file_row::shader, to_wide(source.name));
    out = find_registered_resource(path);
    return out && out->effect ? S_OK : create_registered_resource(out, path);
}

D3DXMATRIX texture_transform(std::uint32_t stage)
{
    const platform::GraphicsDevice& device = D3DApp::Device();
    if (device.GetTextureStageState(stage, D3DTSS_TEXTURETRANSFORMFLAGS) == 0)
        return D3DXMatrixIdentity();
    return device.GetTransform(stage == 0 ? D3DTS_TEXTURE0 : D3DTS_TEXTURE1);
}

std::shared_ptr<platform::Texture> image_of(const D3DTexture* texture)
{
    return texture ? texture->texture : nullptr;
}
