#pragma once

/// Surfaces to build models from. Space is the game's: x to the right, y up, z into the screen, and
/// a cell of the grid is 5 wide. Angles are degrees.

#include "kit/color.h"
#include "platform/math/matrix.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sample {

struct material_t {
    std::string name; ///< Materials of one name are one material.
    color_t color = rgb(0xffffff);
    std::string texture; ///< A file in the model's folder.
    color_t emissive;
    color_t specular;
    float power = 0;
};

struct vertex_t {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
    D3DXVECTOR2 uv;
    color_t color = rgb(0xffffff);
    std::map<std::string, float> bones; ///< Weights by frame; none for a rigid mesh.
};

struct triangle_t {
    std::array<int, 3> corners; ///< Clockwise from the front.
    int material = 0;
};

/// Triangles with materials. Every operation changes the shape and returns it, so that they chain:
///
///     box({1, 4, 1}).made_of(wood).turn({0, 45, 0}).move({5, 2, 0})
struct shape_t {
    std::vector<vertex_t> vertices;
    std::vector<triangle_t> triangles;
    std::vector<material_t> materials;

    shape_t& add(const shape_t& other);

    /// Gives all of it one material, and its vertices that colour: the game lights the vertices'
    /// colours, and the material's own only takes the ambient light.
    shape_t& made_of(const material_t& material);
    /// Colours the vertices by where they are, as for shading or for fading out an edge.
    shape_t& paint(const std::function<color_t(const vertex_t&)>& color);
    shape_t& repeat_texture(float along_u, float along_v);

    shape_t& transform(const D3DXMATRIX& matrix);
    shape_t& move(const D3DXVECTOR3& by) { return transform(D3DXMatrixTranslation(by)); }
    shape_t& scale(const D3DXVECTOR3& by) { return transform(D3DXMatrixScaling(by)); }
    /// About z, then x, then y.
    shape_t& turn(const D3DXVECTOR3& degrees);
    /// Shows the other side, as for a room seen from within.
    shape_t& flip();

    /// Makes all of it follow one frame.
    shape_t& bind(const std::string& bone);
    /// Makes it bend: it follows `lower` below the height `from`, `upper` above `to`, and both
    /// in between.
    shape_t& bind(const std::string& lower, float from, const std::string& upper, float to);
};

/// The rotation that `shape_t::turn` makes.
D3DXQUATERNION rotation_of(const D3DXVECTOR3& degrees);

/// Flat, with its corners clockwise from the one that shows the top left of the texture.
shape_t quad(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c,
             const D3DXVECTOR3& d);

/// Level ground about the origin, facing up, with the top of the texture towards +z.
shape_t ground(float width, float depth, int columns = 1, int rows = 1);

/// About the origin, with the whole texture on every side.
shape_t box(const D3DXVECTOR3& size);

/// An outline of (radius, height) points turned about the y axis. It runs up the outside, from the
/// bottom; a point given twice makes a sharp edge.
shape_t lathe(const std::vector<D3DXVECTOR2>& outline, int segments = 16);

/// About the origin.
shape_t sphere(float radius, int segments = 16);

/// Closed at both ends, standing on the origin. With a top of 0 it is a cone.
shape_t cylinder(float bottom_radius, float top_radius, float height, int segments = 16);

} // namespace sample
