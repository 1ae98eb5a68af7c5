#include "battle/stratum/radar_image.h"

#include "battle/stratum/direction.h"
#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/texture.h"

#include <algorithm>

namespace pellmar::stratum {
namespace {

using ROGUE::CRogueMap;

constexpr D3DCOLOR ground_colour = 0xff4040ff;
constexpr D3DCOLOR radar_tint = 0x9cffffff;
constexpr D3DCOLOR mask_shown = 0xffffffff;
constexpr D3DCOLOR mask_dark = 0xff010101;

struct outline_t {
    int thickness;
    D3DCOLOR colour;
};

/// The thinner line covers the thicker, which leaves one grey pixel on the rock's side.
constexpr outline_t outlines[] = {{3, 0xff606060}, {2, 0xffffffff}};

void fill(platform::Image& image, const RECT& rect, D3DCOLOR colour)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill_n(&image.at(rect.left, y), rect.width(), colour);
}

/// The strip or corner of a tile's square that faces the neighbour at `step`.
RECT facing_part(RECT square, horizontal_t step, int thickness)
{
    if (step.x < 0)
        square.right = square.left + thickness;
    if (step.x > 0)
        square.left = square.right - thickness;
    if (step.z < 0)
        square.bottom = square.top + thickness;
    if (step.z > 0)
        square.top = square.bottom - thickness;
    return square;
}

D3DCOLOR mask_of(const CRogueMap& map, horizontal_t at)
{
    const floor_cell_t& tile = map.tile(at);
    if (tile.sight & sight::lit)
        return mask_shown;
    if (tile.is_rock())
        for (dir_t direction = 0; direction < dir::count; ++direction)
            if (map.tile(at + dir_offset(direction)).sight & sight::known)
                return mask_shown;
    return tile.sight & sight::known ? mask_dark : 0;
}

/// `texture` stays null when the device cannot make it.
void upload(std::shared_ptr<D3DTexture>& texture, const platform::Image& image,
            std::u16string_view name)
{
    if (!texture &&
        FAILED(D3DTexture::CreateNew(texture, image.width, image.height, D3DFMT_A4R4G4B4)))
        texture.reset();
    if (!texture || !texture->texture)
        return;
    texture->SetName(name);
    texture->texture->Write(image);
}

} // namespace

platform::Image paint_radar_map(const CRogueMap& map, int cell_px)
{
    platform::Image image(map.width * cell_px, map.height * cell_px);
    for (const horizontal_t at : map.bounds()) {
        const RECT square = RECT{0, 0, cell_px, cell_px}.moved(at.x * cell_px, at.z * cell_px);
        if (!map.tile(at).is_rock()) {
            fill(image, square, ground_colour);
            continue;
        }
        for (const outline_t& outline : outlines)
            for (dir_t direction = 0; direction < dir::count; ++direction)
                if (const horizontal_t step = dir_offset(direction); !map.tile(at + step).is_rock())
                    fill(image, facing_part(square, step, outline.thickness), outline.colour);
    }
    return image;
}

platform::Image paint_open_map(const CRogueMap& map)
{
    platform::Image image(map.width, map.height);
    for (const horizontal_t at : map.bounds())
        image.at(at.x, at.z) = mask_of(map, at);
    return image;
}

void radar_image_t::build_radar()
{
    radar_texture_.reset();
    open_texture_.reset();
    redraw_open_map();
}

void radar_image_t::refresh_textures()
{
    if (!std::exchange(open_map_is_stale_, false))
        return;
    if (!radar_texture_)
        upload(radar_texture_, paint_radar_map(map_, cell_px), u"RadarMap");
    upload(open_texture_, paint_open_map(map_), u"OpenMap");
}

void radar_image_t::draw_radar(float scale, std::uint8_t align)
{
    radar_align = align;
    radar_scale = scale * AppSettings.display_scale / cell_px;
    radar_w = map_.width * cell_px * radar_scale;
    radar_h = map_.height * cell_px * radar_scale;
    const RECT& view = AppSettings.view_rect;
    const float left = (view.width() - radar_w) / (align + 1) + view.left;
    const float top = (view.height() - radar_h) / (align + 1) + view.top;
    destination = {left, top, left + radar_w, top + radar_h};

    refresh_textures();
    platform::GraphicsDevice* const device = D3DApp::GetDevice();
    if (!radar_texture_ || !open_texture_ || !device)
        return;
    // The mask holds a texel a tile, so it is sampled without blending its tiles.
    const graphic::device_sampler_state_guard sharp_tiles[] = {
        {1, D3DSAMP_MINFILTER, D3DTEXF_POINT}, {1, D3DSAMP_MAGFILTER, D3DTEXF_POINT}};
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    D3D_SetTexture(1, open_texture_.get());
    D3DTexture::DrawQuad(radar_texture_.get(), destination, nullptr, radar_tint);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    D3D_SetTexture(1, nullptr);
}

} // namespace pellmar::stratum
