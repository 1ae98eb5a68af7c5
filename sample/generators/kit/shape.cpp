#include "kit/shape.h"

#include <algorithm>

namespace sample {
namespace {

/// Covers rows of vertices, from the top row down, leaving out triangles without an area.
void weave(shape_t& shape, int columns, int rows)
{
    const auto add = [&](int a, int b, int c) {
        const auto at = [&](int i) { return shape.vertices[i].position; };
        if (D3DXVec3LengthSq(D3DXVec3Cross(at(b) - at(a), at(c) - at(a))) > 0)
            shape.triangles.push_back({{a, b, c}});
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int upper = row * (columns + 1) + column;
            const int lower = upper + columns + 1;
            add(upper, upper + 1, lower + 1);
            add(upper, lower + 1, lower);
        }
    }
    shape.materials = {{.name = "plain"}};
}

void reverse_faces(shape_t& shape)
{
    for (triangle_t& triangle : shape.triangles)
        std::swap(triangle.corners[1], triangle.corners[2]);
}

/// Points away from the solid. Next to a doubled point only the other side counts.
D3DXVECTOR2 outline_normal(const std::vector<D3DXVECTOR2>& outline, std::size_t i)
{
    const D3DXVECTOR2 before = outline[i] - outline[i > 0 ? i - 1 : i];
    const D3DXVECTOR2 after = outline[std::min(i + 1, outline.size() - 1)] - outline[i];
    const D3DXVECTOR2 along =
        D3DXVec2Normalize(D3DXVec2Normalize(before) + D3DXVec2Normalize(after));
    return {along.y, -along.x};
}

} // namespace

shape_t& shape_t::add(const shape_t& other)
{
    std::vector<int> material_here;
    for (const material_t& material : other.materials) {
        const auto known = std::ranges::find(materials, material.name, &material_t::name);
        material_here.push_back(static_cast<int>(known - materials.begin()));
        if (known == materials.end())
            materials.push_back(material);
    }
    for (triangle_t triangle : other.triangles) {
        for (int& corner : triangle.corners)
            corner += static_cast<int>(vertices.size());
        triangles.push_back({triangle.corners, material_here[triangle.material]});
    }
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    return *this;
}

shape_t& shape_t::made_of(const material_t& material)
{
    materials = {material};
    for (triangle_t& triangle : triangles)
        triangle.material = 0;
    for (vertex_t& vertex : vertices)
        vertex.color = material.color;
    return *this;
}

shape_t& shape_t::paint(const std::function<color_t(const vertex_t&)>& color)
{
    for (vertex_t& vertex : vertices)
        vertex.color = color(vertex);
    return *this;
}

shape_t& shape_t::repeat_texture(float along_u, float along_v)
{
    for (vertex_t& vertex : vertices)
        vertex.uv = {vertex.uv.x * along_u, vertex.uv.y * along_v};
    return *this;
}

shape_t& shape_t::transform(const D3DXMATRIX& matrix)
{
    const D3DXMATRIX for_normals = D3DXMatrixTranspose(D3DXMatrixInverse(matrix).value());
    for (vertex_t& vertex : vertices) {
        vertex.position = D3DXVec3TransformCoord(vertex.position, matrix);
        vertex.normal = D3DXVec3Normalize(D3DXVec3TransformNormal(vertex.normal, for_normals));
    }
    if (D3DXMatrixDeterminant(matrix) < 0)
        reverse_faces(*this);
    return *this;
}

shape_t& shape_t::turn(const D3DXVECTOR3& degrees)
{
    return transform(D3DXMatrixRotationQuaternion(rotation_of(degrees)));
}

shape_t& shape_t::flip()
{
    for (vertex_t& vertex : vertices)
        vertex.normal = -vertex.normal;
    reverse_faces(*this);
    return *this;
}

shape_t& shape_t::bind(const std::string& bone)
{
    for (vertex_t& vertex : vertices)
        vertex.bones = {{bone, 1}};
    return *this;
}

shape_t& shape_t::bind(const std::string& lower, float from, const std::string& upper, float to)
{
    for (vertex_t& vertex : vertices) {
        const float share = std::clamp((vertex.position.y - from) / (to - from), 0.0f, 1.0f);
        vertex.bones = {{lower, 1 - share}, {upper, share}};
    }
    return *this;
}

D3DXQUATERNION rotation_of(const D3DXVECTOR3& degrees)
{
    const D3DXVECTOR3 radians = degrees * D3DXToRadian(1);
    return D3DXQuaternionRotationYawPitchRoll(radians.y, radians.x, radians.z);
}

shape_t quad(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c, const D3DXVECTOR3& d)
{
    const D3DXVECTOR3 normal = D3DXVec3Normalize(D3DXVec3Cross(c - a, d - b));
    shape_t shape{
        .vertices = {
            {a, normal, {0, 0}}, {b, normal, {1, 0}}, {d, normal, {0, 1}}, {c, normal, {1, 1}}}};
    weave(shape, 1, 1);
    return shape;
}

shape_t ground(float width, float depth, int columns, int rows)
{
    shape_t shape;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const D3DXVECTOR2 uv(static_cast<float>(column) / columns,
                                 static_cast<float>(row) / rows);
            shape.vertices.push_back(
                {{(uv.x - 0.5f) * width, 0, (0.5f - uv.y) * depth}, {0, 1, 0}, uv});
        }
    }
    weave(shape, columns, rows);
    return shape;
}

shape_t box(const D3DXVECTOR3& size)
{
    constexpr D3DXVECTOR3 sides[] = {{0, 0, 0},   {0, 90, 0}, {0, 180, 0},
                                     {0, 270, 0}, {90, 0, 0}, {-90, 0, 0}};
    shape_t shape;
    for (const D3DXVECTOR3& side : sides)
        shape.add(quad({-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}).turn(side));
    return shape.scale(size / 2);
}

shape_t lathe(const std::vector<D3DXVECTOR2>& outline, int segments)
{
    const int rows = static_cast<int>(outline.size()) - 1;
    shape_t shape;
    for (int row = 0; row <= rows; ++row) {
        const D3DXVECTOR2 point = outline[rows - row];
        const D3DXVECTOR2 normal = outline_normal(outline, rows - row);
        for (int column = 0; column <= segments; ++column) {
            // The seam lies at the back, and u grows to the right as seen from outside.
            const float angle = 2 * D3DX_PI * (column % segments) / segments;
            const auto around = [&](const D3DXVECTOR2& flat) {
                return D3DXVECTOR3(-flat.x * std::sin(angle), flat.y, flat.x * std::cos(angle));
            };
            const D3DXVECTOR2 uv(static_cast<float>(column) / segments,
                                 static_cast<float>(row) / rows);
            shape.vertices.push_back({around(point), around(normal), uv});
        }
    }
    weave(shape, segments, rows);
    return shape;
}

shape_t sphere(float radius, int segments)
{
    const int rings = std::max(2, segments / 2);
    std::vector<D3DXVECTOR2> outline;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = D3DX_PI * ring / rings;
        outline.push_back(
            {ring == rings ? 0 : radius * std::sin(angle), -radius * std::cos(angle)});
    }
    shape_t shape = lathe(outline, segments);
    for (vertex_t& vertex : shape.vertices)
        vertex.normal = D3DXVec3Normalize(vertex.position);
    return shape;
}

shape_t cylinder(float bottom_radius, float top_radius, float height, int segments)
{
    const D3DXVECTOR2 foot(bottom_radius, 0);
    const D3DXVECTOR2 rim(top_radius, height);
    shape_t shape = lathe({foot, rim}, segments);
    return shape.add(lathe({{0, 0}, foot}, segments)).add(lathe({rim, {0, height}}, segments));
}

} // namespace sample
