#include "adv/layers.h"

#include "adv/sprite/scenario_sprite.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/text.h"
#include "device/graphics/effect.h"
#include "device/graphics/image_cache.h"
#include "device/graphics/texture.h"
#include "platform/gfx/image.h"

#include <algorithm>

AdvLayerList AdvLayers;

namespace {

std::uint64_t next_serial = 1;

bool same_name(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char16_t unit) {
            return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
        };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

bool draws_before(const std::unique_ptr<CLayer>& a, const std::unique_ptr<CLayer>& b)
{
    return a->priority != b->priority ? a->priority < b->priority : a->serial < b->serial;
}

} // namespace

bool SameLayerName(std::u16string_view a, std::u16string_view b)
{
    return same_name(a, b);
}

CLayer::CLayer() : serial(next_serial++) {}
CLayer::~CLayer() = default;

float CLayer::Transition::progress() const
{
    return duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)) : 1.0f;
}

RECTF CLayer::bounds() const
{
    const D3DXVECTOR2 drawn{size.x * zoom.x, size.y * zoom.y};
    const D3DXVECTOR2 centre = position + offset + D3DXVECTOR2{size.x * pivot.x, size.y * pivot.y};
    const float left = centre.x - drawn.x * pivot.x;
    const float top = centre.y - drawn.y * pivot.y;
    return {left, top, left + drawn.x, top + drawn.y};
}

bool CLayer::Patch(std::u16string_view path, POINT at)
{
    if (!texture || FAILED(texture->LoadFileAt(path, at.x, at.y)))
        return false;
    redraw = true;
    return true;
}

bool CLayer::ApplyPage(int index)
{
    if (!texture || index < 0 || index >= static_cast<int>(pages.size()))
        return false;
    const AnimationPage& page = pages[index];
    const RECT destination{page.at.x, page.at.y, page.at.x + page.size.cx,
                           page.at.y + page.size.cy};
    if (FAILED(texture->Load(page.data, &destination)))
        return false;
    redraw = true;
    return true;
}

CLayer* AdvLayerList::Find(std::u16string_view name) const
{
    if (name.empty())
        name = currentName;
    for (const auto& layer : entries)
        if (same_name(layer->name, name))
            return layer.get();
    return nullptr;
}

CLayer* AdvLayerList::FindPrefix(std::u16string_view prefix) const
{
    for (const auto& layer : entries)
        if (layer->name.size() >= prefix.size() &&
            same_name(std::u16string_view(layer->name).substr(0, prefix.size()), prefix))
            return layer.get();
    return nullptr;
}

CLayer& AdvLayerList::Add(std::unique_ptr<CLayer> layer)
{
    const auto place = std::upper_bound(entries.begin(), entries.end(), layer, draws_before);
    return **entries.insert(place, std::move(layer));
}

void AdvLayerList::Remove(const char16_t* name)
{
    if (!name) {
        entries.clear();
        return;
    }
    const std::u16string_view text(name);
    const bool allBut = !text.empty() && text[0] == u'*';
    const std::u16string_view kept = allBut ? text.substr(1) : text;
    std::erase_if(entries, [&](const std::unique_ptr<CLayer>& layer) {
        return same_name(layer->name, kept) != allBut;
    });
}

std::unique_ptr<CLayer> AdvLayerList::Take(std::u16string_view name)
{
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (same_name((*it)->name, name)) {
            std::unique_ptr<CLayer> layer = std::move(*it);
            entries.erase(it);
            return layer;
        }
    }
    return nullptr;
}

void AdvLayerList::Sort()
{
    std::stable_sort(entries.begin(), entries.end(), draws_before);
}

void AdvLayerList::Clear()
{
    entries.clear();
    currentName.clear();
    background = 0xFF000000;
}

std::u16string AdvPicturePath(std::u16string_view picture)
{
    if (picture.starts_with(u"..\\"))
        return CreateFileName(file_row::picture, picture.substr(3));
    return CreateFileName(file_row::picture, u"visual\\" + std::u16string(picture));
}

namespace {

/// Whether every pixel of a picture file is opaque. A see-through one is found at its first such
/// pixel, which for most pictures with any is a corner.
bool is_opaque(std::u16string_view path)
{
    const auto image = ReadImageData(path, IsImageCacheInUse()).Decode();
    if (!image || image->empty())
        return false;
    if (!image->hasAlpha)
        return true;
    return std::ranges::all_of(image->pixels, [](D3DCOLOR pixel) { return pixel >> 24 == 0xFF; });
}

/// The outgoing layer of a replacement keeps only what it shows.
std::unique_ptr<CLayer> replaced(std::u16string_view name)
{
    std::unique_ptr<CLayer> old = AdvLayers.Take(name);
    while (AdvLayers.Take(name)) {
    }
    if (old) {
        old->outgoing.reset();
        old->effects.clear();
    }
    return old;
}

CLayer& add_layer(std::unique_ptr<CLayer> layer, std::unique_ptr<CLayer> old)
{
    layer->outgoing = std::move(old);
    return AdvLayers.Add(std::move(layer));
}

} // namespace

CLayer* CreateColorLayer(std::u16string_view name, D3DCOLOR colour, int priority, int width,
                         int height)
{
    const std::u16string layerName = name.empty() ? u"BG" : std::u16string(name);
    auto layer = std::make_unique<CLayer>();
    layer->name = layerName;
    layer->isColour = true;
    layer->fill = colour;
    layer->priority = priority;
    layer->size = {static_cast<float>(width), static_cast<float>(height)};
    return &add_layer(std::move(layer), replaced(layerName));
}

CLayer* CreatePictureLayer(LayerKind kind, std::u16string_view name, std::u16string_view picture,
                           int priority, float scaleX, float scaleY, bool working)
{
    const std::u16string layerName = name.empty() ? u"BG" : std::u16string(name);
    std::unique_ptr<CLayer> old = replaced(layerName);
    auto layer = std::make_unique<CLayer>();
    layer->name = layerName;
    layer->kind = kind;
    layer->priority = priority;
    layer->scale = {scaleX, scaleY};
    if (picture.starts_with(u"#")) {
        const std::u16string_view shared = picture.substr(1);
        const CLayer* source =
            same_name(shared, layerName) && old ? old.get() : AdvLayers.Find(shared);
        if (!source || shared.empty() || !source->texture)
            return nullptr;
        layer->texture = source->texture;
        layer->picturePath = source->picturePath;
        layer->position = source->position;
        layer->size = source->size;
    } else {
        const std::u16string path(picture);
        const std::uint32_t flags = working ? D3DTexture::kLoadUnshared : 0;
        if (FAILED(D3DTexture::LoadFile(path, layer->texture, flags)) || !layer->texture ||
            !layer->texture->texture)
            return nullptr;
        layer->picturePath = path;
        layer->size = {layer->texture->sourceWidth * scaleX, layer->texture->sourceHeight * scaleY};
        layer->opaque = kind == LayerKind::picture && is_opaque(path);
    }
    return &add_layer(std::move(layer), std::move(old));
}

CLayer* CreateSpriteLayer(std::u16string_view name, std::u16string_view file)
{
    std::unique_ptr<CSprite> sprite = CSprite::Create(file);
    std::unique_ptr<CLayer> old = replaced(name);
    if (!sprite)
        return nullptr;
    auto layer = std::make_unique<CLayer>();
    layer->name = name;
    layer->priority = 1;
    sprite->manualUpdate = true;
    sprite->SetFlag(SpriteFlags::kShown, true);
    layer->sprite = std::move(sprite);
    return &add_layer(std::move(layer), std::move(old));
}

void RemoveLayers(const char16_t* name)
{
    AdvLayers.Remove(name);
}
