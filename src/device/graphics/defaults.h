#pragma once

#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <memory>
#include <type_traits>

/// The lens of a camera.
struct _FLDPERS {
  float fieldOfView = 0.0f; ///< Vertical, in radians.
  float aspect = 0.0f;
  float nearZ = 0.0f;
  float farZ = 0.0f;

  /// The left-handed perspective matrix, scaled so that w is the distance along
  /// the view.
  D3DXMATRIX matrix() const;

  bool operator==(const _FLDPERS &) const = default;
};

namespace pellmar::graphic {

/// A camera that circles its target.
struct raw_camera_t {
  D3DXVECTOR3 target{0.0f, 0.0f, 0.0f};
  float yaw = 0.0f;   ///< 0 looks along z.
  float pitch = 0.0f; ///< Positive looks down.
  float distance = 0.0f;

  static raw_camera_t from_eye(const D3DXVECTOR3 &eye,
                               const D3DXVECTOR3 &target);

  D3DXVECTOR3 eye() const;
  D3DXMATRIX view_matrix() const;

  bool operator==(const raw_camera_t &) const = default;
};

// Values that everyone starts out sharing. Holders keep a pointer to const, and
// get a copy of their own from `detach_shared` when they want to change it.

/// The one identity matrix. Drawing code recognises "no transform" by this very
/// pointer.
const std::shared_ptr<const D3DXMATRIX> &identity_matrix();

const std::shared_ptr<const raw_camera_t> &default_camera();
const std::shared_ptr<const _FLDPERS> &default_perspective();
const std::shared_ptr<const D3DXMATRIX> &default_view_matrix();
const std::shared_ptr<const D3DXMATRIX> &default_projection_matrix();
const std::shared_ptr<const D3DXMATRIX> &default_world_matrix();

/// A directional light straight up along y, dark in every colour until a scene
/// gives it some.
const std::shared_ptr<const D3DLIGHT9> &default_light();

/// White in diffuse and ambient light, without highlights or glow.
const std::shared_ptr<const D3DMATERIAL9> &default_material();

/// The whole back buffer, or without a device the configured screen. Mend: asked anew at each
/// call rather than kept from the first, since a viewport of the size the screen had at start
/// would cut the 3D scenes short, or leave them small, once the window's size has changed.
D3DVIEWPORT9 default_viewport();

/// Copy on write: makes `holder` the only owner of its value, and returns that
/// for changing. Values must be made with `std::make_shared<T>`, not `<const
/// T>`.
template <class T>
std::remove_const_t<T> &detach_shared(std::shared_ptr<T> &holder) {
  using Value = std::remove_const_t<T>;
  if (holder.use_count() != 1)
    holder =
        holder ? std::make_shared<Value>(*holder) : std::make_shared<Value>();
  return const_cast<Value &>(*holder);
}

} // namespace pellmar::graphic
