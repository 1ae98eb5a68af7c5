#include "effect/special/hit_combos.h"

#include "effect/skill/combo.h"
#include "effect/spell/hit_sprays.h"

namespace efEffect {
namespace {

constexpr D3DCOLOR blue_flash = 0xC85A5AE6;
constexpr D3DCOLOR red_flash = 0xDCC85032;

struct ComboFlashColors {
    D3DCOLOR core;
    D3DCOLOR wave;
};

ComboFlashColors combo_flash_colors(int variant)
{
    switch (variant) {
    case 1: return {0x64C85050, 0x78C83232};
    case 2:
    case 7: return {0x646464C8, 0x783232C8};
    case 3: return {0x5064FA14, 0x60145014};
    case 4: return {0x64969632, 0x783C3C14};
    case 5: return {0x78643296, 0x9028143C};
    case 6: return {0x64C86432, 0x78502814};
    default: return {0x46A0A0A0, 0x54808080};
    }
}

void rings(const Vec3& point, D3DCOLOR color, float size, int count, double delay = 0)
{
    fx_impact_rings(
        {.position = point, .color = color, .size = size, .count = count, .delay = delay});
}

} // namespace

CCombo& fx_combo_flash_variant(const Vec3& point, int variant, float size)
{
    const ComboFlashColors colors = combo_flash_colors(variant);
    const SpawnClass2Scope second(true, SpawnClass2Scope::Afterwards::clear);
    return spawn<CCombo>({.position = point,
                          .coreColor = colors.core,
                          .waveColor = colors.wave,
                          .soundOn = true,
                          .particleLayer = layer::added,
                          .size = size});
}

void fx_blue_hit(const Vec3& point, float size, float rotation)
{
    fx_hit_flash({.position = point,
                  .streakColor = 0x8C5A5AE6,
                  .size = size,
                  .rotation = rotation,
                  .flashColor = blue_flash,
                  .stretch = 1,
                  .ring = true});
    fx_ball_streaks({.position = point,
                     .color = 0x8C6464C8,
                     .width = 0.15f,
                     .length = 0.8f * size,
                     .count = 4,
                     .lifeFactor = 0.6});
    rings(point, blue_flash, size, 1);
}

void fx_blue_hit_strong(const Vec3& point, float size, float rotation)
{
    fx_hit_combo({.position = point, .size = size, .rotation = rotation});
    rings(point, blue_flash, size, 2);
}

void fx_red_hit(const Vec3& point, float size, float rotation)
{
    fx_red_hit_delayed(point, size, rotation, 0);
}

void fx_red_hit_delayed(const Vec3& point, float size, float rotation, double delay)
{
    fx_hit_flash({.position = point,
                  .streakColor = 0xA0C85032,
                  .size = size,
                  .rotation = rotation,
                  .flashColor = red_flash,
                  .stretch = 1.2f,
                  .ring = true,
                  .delay = delay});
    fx_ball_streaks({.position = point,
                     .color = 0x8CC86432,
                     .width = 0.15f,
                     .length = 1.1f * size,
                     .count = 8,
                     .lifeFactor = 0.6,
                     .delay = delay});
    rings(point, red_flash, size, 1, delay);
}

void fx_red_hit_strong(const Vec3& point, float size, float rotation)
{
    fx_hit_red_ring({.position = point, .size = size, .rotation = rotation});
    rings(point, red_flash, size, 2);
}

void fx_red_streak_hit(const Vec3& point, float size)
{
    fx_streak_burst(point, size);
    rings(point, 0xF0C85032, size, 1);
}

} // namespace efEffect
