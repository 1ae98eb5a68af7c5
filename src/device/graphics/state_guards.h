#pragma once

#include "device/graphics/guards.h"

#include <cstdint>

// Guards that set the device up for a whole kind of drawing.

/// Sets the filters and anisotropy of the samplers from 0 to `lastSampler` as
/// the player's 3D settings ask.
void ApplyTextureFilterSettings(std::uint32_t lastSampler);

namespace pellmar::graphic {

/// The filter of 2D drawing: point when the display scale is exactly 1, else
/// linear.
D3DTEXTUREFILTERTYPE default_2d_filter();

/// The part that the 2D and the 3D guard share: nothing bound,
/// counter-clockwise faces culled, alpha blending on with fully transparent
/// pixels discarded, depth written without bias, no mip maps.
class common_state_guard_t {
protected:
  common_state_guard_t();

private:
  texture_stage_guard texture_;
  stream_source_guard stream_;
  index_buffer_guard indices_;
  device_render_state_guard render_states_[9];
  device_sampler_state_guard sampler_states_[9];
};

/// For 2D drawing: untextured tl_vertex_t vertices, ordinary alpha blending, no
/// light, fog or depth test, and sampler 0 clamped with the 2D filter.
class state_guard_t : common_state_guard_t {
public:
  state_guard_t();

private:
  fvf_guard fvf_;
  device_render_state_guard render_states_[4];
  device_sampler_state_guard sampler_states_[11];
  blend_guard blend_;
};

/// For 3D drawing: lighting and the depth test on, and the player's filters on
/// sampler 0. Ambient light, fog, blending and light 0 are saved, so that the
/// scene may change them.
class state_guard_3d_t : common_state_guard_t {
public:
  state_guard_3d_t();

private:
  device_render_state_guard render_states_[11];
  device_sampler_state_guard sampler_states_[3];
  blend_guard blend_;
  light_guard light_;
};

/// Stages that draw the negative of the texture's colour, tinted by the vertex
/// colour.
class stage_state_t {
public:
  stage_state_t();

private:
  device_stage_state_guard stage_states_[14];
};

/// Draws in negative colours, keeping meshes from using shaders, which would
/// ignore the stages.
class auto_invert_texture01_t : stage_state_t {
public:
  auto_invert_texture01_t();
  ~auto_invert_texture01_t();

private:
  bool shaders_were_allowed_;
};

} // namespace pellmar::graphic
