#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellmar::Interface {

/// What a body is made of. Any other value is drawn as a sprite.
enum class look_kind : std::int32_t { effect = 'E', model = 'M', sprite = 'S' };

/// A row of "btActor": how a unit or a floor object looks.
struct actorinf_t {
    enum flag : std::uint8_t {
        smokes = 0x01,
        runs_once = 0x02, ///< "RUN" is played once for a move, and not repeated.
        floats = 0x04,
        fixed_orientation = 0x08, ///< The body is turned at random once, and never again.
        fixture = 0x10,           ///< Marked as one, with its name in place of an HP bar.
        smokes_in_front = 0x20,
        twinkles = 0x40,
        off_radar = 0x80,
    };

    enum model_flag : std::uint8_t {
        animated_face = 0x01,
        alt_level_effect = 0x04,
        own_mesh = 0x08, ///< A model is its holder's own, sharing no meshes with other bodies.
        equip_flag = 0x10, ///< Goes to the body that the model is given to.
    };

    /// The `chara` of the sprite that all items share.
    static constexpr std::int32_t item_chara = -1;

    std::int32_t id = 0;
    look_kind look = look_kind::sprite;
    std::int32_t chara = 0;           ///< The number of the sprite and portrait, or of the effect.
    std::array<char, 32> model{};     ///< UTF-8; it may lack a terminator.
    std::array<char, 12> accessory{}; ///< Likewise. A motion that the body holds for good.
    float param_a = 0;                ///< Of the effect. A model with a negative one is an object.
    float param_b = 0;
    float body_scale = 1;
    float shadow_size = 0;
    float pivot_y = 0;
    float pivot_z = 0;
    float pose_value = 0;
    float radius = 1; ///< In cells; NaN for the usual one.
    float height = 1; ///< NaN for the usual one.
    /// The look of a party member's figure while it holds no weapon; 0 when it has none.
    std::int32_t bare_look = 0;
    std::array<std::uint8_t, 16> reserved{};
    // The figure that the camp shows.
    float figure_x = 0;
    float figure_y = 0;
    float figure_scale = 1;
    float popup_scale = 1;
    std::uint8_t flags = 0;
    std::uint8_t model_flags = 0;
    std::array<std::uint8_t, 2> spare{};

    bool has(flag bit) const { return (flags & bit) != 0; }
    bool has(model_flag bit) const { return (model_flags & bit) != 0; }

    std::string_view model_name() const;
    std::string_view accessory_name() const;
    /// The model with its folder, below the mesh folder.
    std::u16string model_path() const;
};
static_assert(sizeof(actorinf_t) == 132);

/// The first row of that id, or null.
const actorinf_t* find_actorinf(std::int32_t id);

} // namespace pellmar::Interface
