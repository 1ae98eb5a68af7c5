// Layers that hold a picture of the screen, or of another layer: a screen that hands over to the
// story leaves its last frame behind as a layer, so that the story's own layers come in over it,
// and a script keeps a scene as it looked.

#include "adv/layers.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "platform/gfx/device.h"

namespace {

/// The drawing area as it is on the screen now: the letterbox's bars are no part of it.
std::shared_ptr<D3DTexture> copy_of_view(std::u16string_view name)
{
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
    texture->SetName(name);
    return texture;
}

/// The size of a layer's picture on the design screen, before the layer's own scale.
D3DXVECTOR2 picture_size(const CLayer& layer)
{
    const auto unscaled = [](float size, float scale, std::uint32_t pixels) {
        return scale != 0 ? size / scale : static_cast<float>(pixels);
    };
    return {unscaled(layer.size.x, layer.scale.x, layer.texture->sourceWidth),
            unscaled(layer.size.y, layer.scale.y, layer.texture->sourceHeight)};
}

} // namespace

CLayer* CaptureScreenLayer(const char16_t* name, const char16_t* source, float scale, int priority)
{
    const std::u16string layer_name = name ? name : u"BG";
    auto layer = std::make_unique<CLayer>();
    D3DXVECTOR2 size{static_cast<float>(design_width), static_cast<float>(design_height)};
    if (source) {
        const CLayer* from = AdvLayers.Find(source);
        if (!from || !from->texture)
            return nullptr;
        layer->texture = from->texture;
        layer->opaque = from->opaque;
        size = picture_size(*from);
    } else {
        layer->texture = copy_of_view(layer_name);
        if (!layer->texture)
            return nullptr;
        layer->opaque = true;
    }
    layer->name = layer_name;
    layer->priority = priority;
    layer->scale = {scale, scale};
    layer->size = size * scale;
    const D3DXVECTOR2 design{static_cast<float>(design_width), static_cast<float>(design_height)};
    layer->position = (design - layer->size) * 0.5f;
    while (AdvLayers.Take(layer_name)) {
    }
    return &AdvLayers.Add(std::move(layer));
}
