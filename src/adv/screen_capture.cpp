// Layers that hold a picture of the screen: a screen that hands over to the story leaves its last
// frame behind as a layer, so that the story's own layers come in over it.

#include "adv/layers.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "platform/gfx/device.h"

CLayer* CaptureScreenLayer(const char16_t* name, float scale, int priority)
{
    const std::u16string layer_name = name ? name : u"BG";
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device || !device->GetBackBuffer())
        return nullptr;
    const platform::Surface& screen = *device->GetBackBuffer();
    const RECT view = AppSettings.view_rect;
    const int width = view.right - view.left;
    const int height = view.bottom - view.top;
    std::shared_ptr<D3DTexture> texture;
    if (width <= 0 || height <= 0 ||
        FAILED(D3DTexture::CreateNew(texture, static_cast<std::uint32_t>(width),
                                     static_cast<std::uint32_t>(height))) ||
        !texture || !texture->texture ||
        FAILED(device->StretchRect(screen, &view, *texture->texture, nullptr, D3DTEXF_POINT)))
        return nullptr;
    texture->SetName(layer_name);

    auto layer = std::make_unique<CLayer>();
    layer->name = layer_name;
    layer->priority = priority;
    layer->texture = std::move(texture);
    layer->opaque = true;
    layer->scale = {scale, scale};
    const D3DXVECTOR2 design{static_cast<float>(design_width), static_cast<float>(design_height)};
    layer->size = design * scale;
    layer->position = (design - layer->size) * 0.5f;
    AdvLayers.Take(layer_name);
    return &AdvLayers.Add(std::move(layer));
}
