#pragma once

#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <cstdint>

namespace pellmar::graphic {

/// How the world meets the screen under the device's present view, projection
/// and viewport.
struct view_state_t {
  std::uint32_t change_counter =
      0; ///< Grows whenever anything below changes; never 0.
  D3DVIEWPORT9 viewport;
  RECT screen_rect{}; ///< The viewport's pixels.
  D3DXMATRIX view;
  D3DXMATRIX projection;
  D3DXMATRIX view_projection;
  D3DXMATRIX
      world_to_screen; ///< View, projection and viewport in one; divide by w.
  D3DXMATRIX screen_to_world; ///< world_to_screen inverted, or the identity.
  D3DXVECTOR3 eye{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 direction{0.0f, 0.0f, 1.0f};
  float projection_scale =
      0.0f; ///< Pixels that one world unit spans at distance 1.
  /// Whether the projection turns the picture upside down, as a mirror's view
  /// is drawn, so that it lines up with the main view when laid over it.
  bool upside_down = false;
  /// Pixels across that span what one pixel down spans: 1 unless the
  /// viewport's shape differs from the projection's, as in a mirror's texture.
  float pixel_aspect = 1.0f;

  /// A point's place in pixels, with its depth in z; it is in sight when that
  /// is inside (0, 1).
  D3DXVECTOR3 project(const D3DXVECTOR3 &point) const;
  D3DXVECTOR3 unproject(const D3DXVECTOR3 &screen) const;
};

/// The view state, brought up to date. Without a device it is that of the
/// shared defaults.
const view_state_t &view_state();

/// Moves a point towards the eye by `distance`, but not nearer than one grid
/// cell, and shrinks `scale` so that it keeps its size on the screen. False,
/// with nothing changed, for a point at the eye.
bool camera_pull(D3DXVECTOR3 &point, float &scale, float distance);

} // namespace pellmar::graphic
