#pragma once

#include "device/graphics/blend.h"
#include "platform/gfx/device_state.h"

#include <cstdint>
#include <memory>

// Guards save a piece of device state, mostly set it to something else, and put
// it back at the end of their scope. Without a device they do nothing.

class D3DTexture;

namespace platform {
class GraphicsDevice;
}

namespace pellmar::graphic {

class texture_t;

/// What all guards share: they cannot be copied, and know the device they were
/// made on.
class guard_base_t {
public:
  guard_base_t(const guard_base_t &) = delete;
  guard_base_t &operator=(const guard_base_t &) = delete;

protected:
  guard_base_t();
  ~guard_base_t() = default;

  platform::GraphicsDevice *const device_;
};

class device_render_state_guard : guard_base_t {
public:
  /// Only saves.
  device_render_state_guard(D3DRENDERSTATETYPE state);
  device_render_state_guard(D3DRENDERSTATETYPE state, std::uint32_t value);
  ~device_render_state_guard();

private:
  D3DRENDERSTATETYPE state_;
  std::uint32_t saved_;
};

class device_sampler_state_guard : guard_base_t {
public:
  /// Only saves.
  device_sampler_state_guard(std::uint32_t sampler, D3DSAMPLERSTATETYPE state);
  device_sampler_state_guard(std::uint32_t sampler, D3DSAMPLERSTATETYPE state,
                             std::uint32_t value);
  ~device_sampler_state_guard();

private:
  std::uint32_t sampler_;
  D3DSAMPLERSTATETYPE state_;
  std::uint32_t saved_;
};

class device_stage_state_guard : guard_base_t {
public:
  /// Only saves.
  device_stage_state_guard(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state);
  device_stage_state_guard(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state,
                           std::uint32_t value);
  ~device_stage_state_guard();

private:
  std::uint32_t stage_;
  D3DTEXTURESTAGESTATETYPE state_;
  std::uint32_t saved_;
};

/// Sets the minification and magnification filters of sampler 0.
class sampler_filter_guard {
public:
  explicit sampler_filter_guard(std::uint32_t filter);

private:
  device_sampler_state_guard minification_;
  device_sampler_state_guard magnification_;
};

class fvf_guard : guard_base_t {
public:
  /// Only saves.
  fvf_guard();
  explicit fvf_guard(std::uint32_t fvf);
  ~fvf_guard();

private:
  platform::VertexLayout saved_;
};

/// Unbinds the texture of a stage.
class texture_stage_guard : guard_base_t {
public:
  explicit texture_stage_guard(std::uint32_t stage = 0);
  ~texture_stage_guard();

private:
  std::uint32_t stage_;
  std::shared_ptr<platform::Texture> saved_;
};

/// Binds a texture to stage 0.
class texture_bind_guard : texture_stage_guard {
public:
  explicit texture_bind_guard(texture_t &texture);
  explicit texture_bind_guard(const D3DTexture *texture);
};

/// Unbinds the vertex buffer.
class stream_source_guard : guard_base_t {
public:
  stream_source_guard();
  ~stream_source_guard();

private:
  platform::StreamSource saved_;
};

/// Unbinds the index buffer.
class index_buffer_guard : guard_base_t {
public:
  index_buffer_guard();
  ~index_buffer_guard();

private:
  std::shared_ptr<platform::IndexBuffer> saved_;
};

/// Saves all of blend_values_t, and applies a record if given one.
class blend_guard {
public:
  blend_guard();
  explicit blend_guard(const raw_blend_t &blend);
  explicit blend_guard(const blend_values_t &blend);
  blend_guard(const blend_guard &) = delete;
  blend_guard &operator=(const blend_guard &) = delete;
  ~blend_guard();

private:
  blend_values_t saved_;
};

/// Saves a transform. It is put back into the holder's copy too.
class transform_guard : guard_base_t {
public:
  explicit transform_guard(D3DTRANSFORMSTATETYPE type);
  ~transform_guard();

private:
  D3DTRANSFORMSTATETYPE type_;
  D3DXMATRIX saved_;
};

/// Sets the world transform to the identity, or to a given matrix.
class world_transform_guard : transform_guard {
public:
  world_transform_guard();
  explicit world_transform_guard(const D3DXMATRIX &world);

  /// Sets the world transform on the device and in the holder.
  static void apply(const D3DXMATRIX &world);
};

struct view_transform_guard : transform_guard {
  view_transform_guard() : transform_guard(D3DTS_VIEW) {}
};

struct projection_transform_guard : transform_guard {
  projection_transform_guard() : transform_guard(D3DTS_PROJECTION) {}
};

/// Saves the device's viewport. The holder's copy is left alone.
class viewport_guard : guard_base_t {
public:
  viewport_guard();
  ~viewport_guard();

private:
  D3DVIEWPORT9 saved_;
};

/// Saves a light and whether it is on.
class light_guard : guard_base_t {
public:
  explicit light_guard(std::uint32_t index = 0);
  ~light_guard();

private:
  std::uint32_t index_;
  D3DLIGHT9 saved_;
  bool enabled_ = false;
};

/// Saves the material.
class material_guard : guard_base_t {
public:
  material_guard();
  ~material_guard();

private:
  D3DMATERIAL9 saved_{};
};

/// Limits drawing to a rectangle of the target.
class scissor_guard : guard_base_t {
public:
  explicit scissor_guard(const RECT &rect);
  ~scissor_guard();

private:
  device_render_state_guard enable_;
  RECT saved_{};
};

} // namespace pellmar::graphic

using render_state_guard = pellmar::graphic::device_render_state_guard;
using pellmar::graphic::sampler_filter_guard;
using pellmar::graphic::texture_stage_guard;
