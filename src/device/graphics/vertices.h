#pragma once

#include "platform/gfx/vertex_layout.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <array>
#include <cstdint>

namespace pellmar::graphic {

/// A vertex that is already transformed and lit: a point of the target, in
/// pixels.
struct tl_vertex_t {
  static constexpr std::uint32_t fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float rhw = 1.0f;
  D3DCOLOR colour = 0xFFFFFFFF;
};

/// A point of the world that brings its own colour.
struct l_vertex_t {
  static constexpr std::uint32_t fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

  D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
  D3DCOLOR colour = 0xFFFFFFFF;
};

template <class Vertex> struct textured_vertex_t : Vertex {
  static constexpr std::uint32_t fvf = Vertex::fvf | D3DFVF_TEX1;

  float u = 0.0f;
  float v = 0.0f;
};

template <class Vertex>
struct twice_textured_vertex_t : textured_vertex_t<Vertex> {
  static constexpr std::uint32_t fvf = Vertex::fvf | D3DFVF_TEX2;

  float u2 = 0.0f;
  float v2 = 0.0f;
};

/// The usual vertex of 2D drawing: `{{x, y, z, rhw, colour}, u, v}`.
using screen_vertex_t = textured_vertex_t<tl_vertex_t>;

static_assert(sizeof(tl_vertex_t) == 20 && sizeof(screen_vertex_t) == 28);
static_assert(sizeof(textured_vertex_t<l_vertex_t>) == 24);

/// The unit square on the ground, as a strip, that characters' shadows are
/// drawn with.
const std::array<textured_vertex_t<l_vertex_t>, 4> &shadow_quad();

} // namespace pellmar::graphic

/// Copies `count` records between arrays of different strides. As much of each
/// record as fits the destination is written; what the source's stride does not
/// reach is zero.
void copy_strided_records(void *destination, const void *source,
                          std::size_t count, std::size_t destinationStride,
                          std::size_t sourceStride, std::size_t recordLength);
