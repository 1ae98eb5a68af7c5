#pragma once

#include "battle/stratum/generator/rogue_map.h"
#include "platform/gfx/image.h"
#include "platform/gfx/rect_f.h"

#include <memory>

class D3DTexture;

namespace pellmar::stratum {

/// The floor's open ground in blue, inside white and grey outlines, at `cell_px` pixels a tile.
platform::Image paint_radar_map(const ROGUE::CRogueMap& map, int cell_px);

/// One pixel a tile, by which the radar map is multiplied: white where it shows, black where it
/// is only mapped, and clear where nothing is known.
platform::Image paint_open_map(const ROGUE::CRogueMap& map);

/// The small map that is drawn over the battle. Its textures are painted when they are first
/// needed.
class radar_image_t {
public:
    static constexpr int cell_px = 8;

    /// `map` must outlive the image.
    explicit radar_image_t(const ROGUE::CRogueMap& map) : map_(map) {}

    /// To be called when the tiles have been replaced.
    void build_radar();
    /// To be called when their sight bits have changed.
    void redraw_open_map() { open_map_is_stale_ = true; }

    /// Draws at `scale` design pixels a tile: in the bottom right corner of the view for an
    /// `align` of 0, in its centre for 1.
    void draw_radar(float scale, std::uint8_t align);

    // Of the last draw, for the markers that go on top.
    std::uint8_t radar_align = 0;
    float radar_scale = 0; ///< Screen pixels to a pixel of the image.
    float radar_w = 0;
    float radar_h = 0;
    RECTF destination;

private:
    void refresh_textures();

    const ROGUE::CRogueMap& map_;
    std::shared_ptr<D3DTexture> radar_texture_;
    std::shared_ptr<D3DTexture> open_texture_;
    bool open_map_is_stale_ = true;
};

} // namespace pellmar::stratum
