#pragma once

#include "device/graphics/guards.h"
#include "platform/gfx/types.h"
#include "platform/mesh/bounds.h"

#include <deque>

// Shadows of the main light, by a shadow map. A frame goes:
//
//     RenderShadowScene
//         BeginShadowDepthPass, the casters, EndShadowDepthPass
//         BeginShadowReceivePass, the receivers, EndShadowReceivePass
//     EndShadowScene
//
// The depth pass may be left out to use the last map again. Before each object set the world
// transform and call SetShadowCaster or SetShadowReceiver.

class D3DEffect;
class D3DSurface;
class D3DTexture;

struct ShadowState {
    std::shared_ptr<D3DTexture> shadow_map;
    std::shared_ptr<D3DSurface> depth_surface;
    std::shared_ptr<D3DEffect> effect;

    float shade = 0.7f; ///< How much of the light a shadow takes away.
    float bias = 0.01f; ///< Depth, of the map's whole range, by which a caster must be nearer.
    D3DLIGHT9 light;    ///< Only its direction counts.

    /// Where shadows can fall. It grows to hold the camera.
    platform::BoundingBox scene_box{{}, {}};

    D3DXMATRIX light_projection;
    D3DXMATRIX light_view;

    // The camera of the pass that is open.
    D3DXMATRIX current_view;
    D3DXMATRIX current_projection;
    D3DXMATRIX current_view_projection;

    /// What the passes put back.
    struct Target {
        std::shared_ptr<platform::Texture> colour;
        std::shared_ptr<platform::Texture> depth;
        D3DVIEWPORT9 viewport;
    };
    std::optional<Target> saved_target;
    std::deque<render_state_guard> saved_states;
};

/// Takes the "ShadowMap" effect, loading it unless it is loaded already.
HRESULT LoadShadowEffect(ShadowState& state);

/// Makes the map and its depth surface anew.
HRESULT CreateShadowMap(ShadowState& state, std::uint32_t width, std::uint32_t height);

/// Fits the light's matrices to the holder's camera, saves the render states that the passes
/// change, and begins the effect.
HRESULT RenderShadowScene(ShadowState& state);
HRESULT EndShadowScene(ShadowState& state);

/// Draws into the map, cleared, until the pass ends.
HRESULT BeginShadowDepthPass(ShadowState& state);
HRESULT EndShadowDepthPass(ShadowState& state);

/// What is drawn until the pass ends darkens the frame where it lies in shadow.
HRESULT BeginShadowReceivePass(ShadowState& state);
HRESULT EndShadowReceivePass(ShadowState& state);

/// Sends the matrices for the device's present world and first texture transform.
void SetShadowObjectConstants(ShadowState& state, bool use_view_projection, bool with_light_matrix);

/// Sends all that one object of the depth pass needs. Where its texture is clear it casts nothing.
void SetShadowCaster(ShadowState& state, const D3DTexture* texture);

/// The same for the receive pass; `opacity` weakens the shadows on an object that is fading.
/// Where the texture is known to be opaque all over, the pass leaves it unread.
void SetShadowReceiver(ShadowState& state, const D3DTexture* texture, float opacity = 1);
