#pragma once

#include "device/graphics/defaults.h"
#include "platform/gfx/types.h"

#include <array>
#include <cfloat>
#include <string>
#include <string_view>

/// A camera that circles a point. Limits and speeds have the same six values.
struct FieldCamera {
    D3DXVECTOR3 position; ///< The point that it circles.
    float axis = 0;       ///< Radians about the vertical; 0 looks along z.
    float angle = 0;      ///< Radians above the horizontal.
    float zoom = 0;       ///< The distance.

    D3DXVECTOR3 EyePosition() const;

    bool operator==(const FieldCamera&) const = default;
};

enum class BackgroundForm : std::int32_t { flat, pipe, sphere, landscape };

/// The live state of a field: first read from its text (see docs/formats.md), then moved by the
/// scene that owns it, and read by the renderer every frame.
struct FieldSettings {
    static constexpr int kLightCount = 8;

    struct Background {
        std::u16string image;
        D3DXVECTOR2 scale{1, 1};
        D3DCOLOR color = 0; ///< 0 leaves it to the fog, or black.
        BackgroundForm form = BackgroundForm::flat;
        float ground_height = 0; ///< Of the landscape form.
    };

    /// A plane of clouds that is seen only in reflections.
    struct Sky {
        std::u16string image;
        D3DXVECTOR3 corner{1000, 100, 1000}; ///< Half its width, its height and half its depth.
        float repeat = 9;
        D3DXVECTOR2 drift; ///< Repeats of the image a second.
    };

    struct Glare {
        int directions = 0;
        int steps = 0;
        float spread = 0; ///< In screens.
        float intensity = 0;
        float base_alpha = 0; ///< Of the plain scene, drawn once more on top.
    };

    struct Fog {
        bool enabled = false;
        D3DCOLOR color = 0;
        float start = 0;
        float end = 0;
        /// When not 0, the zoom at which `start` and `end` hold; they move with the camera.
        float zoom_reference = 0;
    };

    struct ShadowMap {
        float shade = 0; ///< 0 for no shadows.
        float bias = 0;
    };

    FieldSettings();

    /// Reads a field text over the present values. False for a missing file, and at the first
    /// mistake, which is logged; what came before it is kept.
    bool Load(std::u16string_view path);
    bool LoadText(std::string_view text);

    // These move a step towards a target, each value by its own factor: in `reference_step` seconds
    // a factor f closes 1 / (f + 1) of the distance, and 1 or less all of it. True while on the
    // way.
    bool SmoothCamera(const FieldCamera& target, double step, double reference_step = 1.0 / 60);
    bool SmoothPerspective(const _FLDPERS& target, double step, double reference_step = 1.0 / 60);

    // These set the device.
    void ApplyView() const;
    void ApplyLights() const;
    void ApplyAmbient() const;
    void ApplyFog() const;

    /// `color` with every channel scaled by `light_intensity`.
    D3DCOLOR Dimmed(D3DCOLOR color) const;

    Background background;
    Sky sky;
    Glare glare;

    FieldCamera camera{{}, 0, D3DXToRadian(20), 80};
    FieldCamera camera_min{{-FLT_MAX, -FLT_MAX, -FLT_MAX}, 0, D3DXToRadian(20), 80};
    FieldCamera camera_max{{FLT_MAX, FLT_MAX, FLT_MAX}, 2 * D3DX_PI, D3DXToRadian(40), 240};
    FieldCamera camera_speed{{1, 1, 1}, 1, 1, 1};
    D3DXVECTOR3 camera_offset; ///< From the circled point to the one that is looked at.
    float camera_shake = 0;
    _FLDPERS perspective{D3DX_PI / 16, 0, 1, 2000};
    _FLDPERS perspective_speed{1, 1, 1, 1};

    std::array<bool, kLightCount> light_enabled{};
    std::array<D3DLIGHT9, kLightCount> lights;
    float light_intensity = 1;
    D3DCOLOR ambient = 0xFF000000;
    bool specular = false;
    Fog fog;
    std::array<float, 3> shadow{0, 0, 0.1f}; ///< For the characters' own shadows.
    ShadowMap shadow_map;
};

/// The configured screen's width over its height.
float configured_screen_aspect();
