#pragma once

#include "platform/math/vector.h"

#include <cstdint>
#include <optional>
#include <string>

/// How a material meets what is behind it. The renderer draws the materials in groups by this.
enum class MaterialBlend : std::int32_t {
    none,   ///< Never drawn.
    copy,   ///< Opaque.
    copya,  ///< Blended, but it writes depth.
    copym,  ///< Blended and cut out.
    mask,   ///< Cut out by its alpha.
    step,   ///< Blended, and drawn after the shadows.
    multi,  ///< Multiplies.
    anti,   ///< Cut out, with the soft rim blended in later.
    alpha0, ///< The blended kinds differ only in when they are drawn.
    alpha,
    alpha2,
    alpha3,
    add0,
    add,
    sub,
};
inline constexpr int kMaterialBlendCount = 15;

/// What a material is and does. The renderer uses the same bits for the features that it needs, and
/// for the pass that it is in.
namespace MaterialFlags {
enum : std::uint32_t {
    opaque = 0x1,
    poket = 0x2, ///< Shows only through a `clip` surface.
    clip = 0x4,  ///< An invisible opening.
    trans = 0x8, ///< Fades while it hides the point that the camera looks at.
    water = 0x10,
    reflect = 0x20,
    multi = 0x40, ///< Has a second texture.
    bump = 0x80,
    normal_map = 0x100,
    only_in_reflection = 0x200,
    not_in_reflection = 0x400,
    cube_map = 0x800,
    caster = 0x1000,
    receiver = 0x2000,
    effect_only = 0x4000,
    normal_light = 0x8000, ///< Always faces the main light.
    fog_disable = 0x10000,
    trace_tilt = 0x20000, ///< Tilts to face the camera.
    trace_turn = 0x40000, ///< Turns to face the camera.
    trace_spare = 0x80000,
    light_disable = 0x100000,
    background_image = 0x1000000,
    sky = 0x2000000,
    under_water = 0x4000000, ///< Shows what lies below, rippled.
    glare = 0x8000000,
    shadow_depth = 0x10000000,
    shadow_receive = 0x20000000,

    shadows = shadow_depth | shadow_receive,
    /// The surfaces that show a picture of the scene, and the passes that make those pictures.
    mirrors = reflect | under_water,
};
} // namespace MaterialFlags

/// The render settings that a text adds to a material of an X file.
struct SCommonMaterialExtend {
    enum class ZWrite { off, on, only };
    /// The pairs draw twice: the back first, or the front.
    enum class Cull { none = 1, cw = 2, ccw = 3, cw_ccw = 12, ccw_cw = 13 };

    struct Scroll {
        int stages = 0;
        D3DXVECTOR2 speed;      ///< Repeats of the texture a second.
        float sweep_period = 0; ///< When not 0 it swings to and fro instead.
    };

    MaterialBlend blend = MaterialBlend::copy;
    int layer = 0; ///< Within a group, lower layers are drawn first.
    std::uint32_t flags = MaterialFlags::opaque | MaterialFlags::caster | MaterialFlags::receiver;

    // Where these are not given, the group decides.
    std::optional<std::uint32_t> z_enable;
    std::optional<ZWrite> z_write;
    std::optional<Cull> cull;
    float z_bias = 0;

    // Files in the folder of the material's own texture.
    std::u16string bump_map;
    std::u16string normal_map;
    std::u16string multi_texture;
    std::u16string cube_map;

    int bump_value = 255;
    float normal_map_value = 0;
    D3DXVECTOR2 multi_scale{1, 1};
    Scroll scroll;
    float trans_margin = 4;
    float trans_minimum_alpha = 0.4f;
    int trans_mode = 0;
    int animation_frames = 0;
    float animation_cycle = 0; ///< Seconds for all frames.
    float wave = 0.06f;        ///< How far ripples shift the reflection.
    float under_wave = 0.02f;  ///< How far they shift what lies below.
};
