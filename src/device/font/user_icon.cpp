#include "device/font/user_icon.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/texture.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint32_t icon_mip_levels = 3;

D3DFont_UserIcon global_sheet;

std::shared_ptr<D3DTexture> load_sheet(std::u16string_view path)
{
    const std::uint32_t usual_levels = texture_mip_levels;
    if (AppSettings.MipMap)
        texture_mip_levels = icon_mip_levels;
    std::shared_ptr<D3DTexture> texture;
    D3DTexture::LoadFile(path, texture);
    texture_mip_levels = usual_levels;
    return texture;
}

} // namespace

D3DFont_UserIcon::D3DFont_UserIcon(std::u16string_view path, int cellSize)
    : texture(load_sheet(path)), columns(1), rows(1), cellSize(std::max(cellSize, 1))
{
    if (!texture)
        return;
    columns = std::max<int>(texture->sourceWidth / this->cellSize, 1);
    rows = std::max<int>(texture->sourceHeight / this->cellSize, 1);
}

HRESULT D3DFont_UserIcon::Draw(const RECTF& destination, int index, D3DCOLOR color) const
{
    const float cell = cellSize;
    const bool unscaled = destination.right - destination.left == cell;
    const auto filter = unscaled ? D3DTEXF_POINT : D3DTEXF_LINEAR;
    auto& device = D3DApp::Device();
    device.SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device.SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device.SetSamplerState(0, D3DSAMP_MIPFILTER,
                           unscaled || !AppSettings.MipMap ? D3DTEXF_NONE : D3DTEXF_LINEAR);

    const float left = index % columns * cell;
    const float top = index / columns * cell;
    const RECTF source{left, top, left + cell, top + cell};
    return D3DTexture::DrawQuad(texture.get(), destination, &source, color);
}

const D3DFont_UserIcon& global_user_icon()
{
    return global_sheet;
}

bool load_user_icon_texture(std::u16string_view path, int columns, int rows, int cellSize)
{
    global_sheet.texture = load_sheet(path);
    global_sheet.columns = std::max(columns, 1);
    global_sheet.rows = std::max(rows, 1);
    global_sheet.cellSize = std::max(cellSize, 1);
    return global_sheet.texture != nullptr;
}

void release_user_icon_texture()
{
    global_sheet = {};
}

std::map<int, std::shared_ptr<D3DFont_UserIcon>>& user_icons_by_size()
{
    static std::map<int, std::shared_ptr<D3DFont_UserIcon>> sheets;
    return sheets;
}
