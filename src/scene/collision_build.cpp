#include "corex/files/data_files.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "platform/mesh/surface_vectors.h"
#include "platform/mesh/x_scene.h"
#include "scene/collision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// A face whose normal's y is above this is a floor: the cosine of a right angle as a float.
constexpr float floor_limit = -4.371139e-8f;
constexpr float two_pi = 6.2831854820251465f;

/// Every live mesh in order of construction; the last loaded one is the current mesh.
std::vector<CCollision*> registry;
CCollision* current = nullptr;
/// What is being done, for the log.
const char* step_name = "";

void log_fault(std::string_view text)
{
    debug_printf_narrow("Collision: %s: %s", step_name, text);
}

float normal_angle(const D3DXVECTOR3& n)
{
    float angle = std::atan2(n.z, n.x);
    while (angle < 0)
        angle += two_pi;
    return std::fmod(angle, two_pi);
}

D3DXVECTOR3 horizontal_direction(const D3DXVECTOR3& from, const D3DXVECTOR3& to)
{
    return D3DXVec3Normalize({to.x - from.x, 0, to.z - from.z});
}

} // namespace

SCollisionBody SCollisionBody::Make(const D3DXVECTOR3& position, float radius, float height)
{
    SCollisionBody body;
    body.position = position;
    body.radius = radius;
    body.height = height;
    return body;
}

CCollision::CCollision()
{
    registry.push_back(this);
}

CCollision::~CCollision()
{
    std::erase(registry, this);
    if (current == this)
        current = registry.empty() ? nullptr : registry.back();
}

CCollision* CurrentCollision()
{
    return current;
}

HRESULT Collision_Load(std::shared_ptr<CCollision>& out, std::u16string_view path)
{
    out.reset();
    step_name = "Collision_Load: ";
    const auto bytes = load_data_file(path);
    if (!bytes) {
        debug_printf_narrow("Collision: %S: %s", step_name, format_text("loading error. %s", path));
        return E_FAIL;
    }
    platform::Mesh mesh;
    std::vector<D3DXMATERIAL> materials;
    std::string fault;
    HRESULT result = D3DXLoadMeshFromXInMemory(*bytes, mesh, materials, fault);
    if (FAILED(result)) {
        log_fault(fault.empty() ? GetHResultText(result) : fault);
        return result;
    }
    auto collision = std::make_shared<CCollision>();
    result = collision->SetCollisionFromMesh(mesh, materials);
    if (FAILED(result))
        return result;
    collision->name = std::u16string(path);
    current = collision.get();
    out = std::move(collision);
    return S_OK;
}

void CCollision::clear()
{
    attributes_.clear();
    materials_.clear();
    indices_.clear();
    adjacency_.clear();
    positions_.clear();
    normals_.clear();
    visited_.clear();
    centroids_.clear();
    box_centres_.clear();
    radii_.clear();
    faces_.clear();
    planes_.clear();
    points_.clear();
    floor_lists_.clear();
    face_lists_.clear();
    face_materials_.clear();
}

HRESULT CCollision::SetCollisionFromMesh(const platform::Mesh& mesh,
                                         const std::vector<D3DXMATERIAL>& materials)
{
    step_name = "SetCollisionFromMesh: ";
    clear();
    const std::uint32_t face_count = mesh.GetNumFaces();
    const std::uint32_t vertex_count = mesh.GetNumVertices();
    const auto table = mesh.GetAttributeTable();
    // The tables hold 16-bit vertex and face numbers, and file faces by their material.
    const bool names_missing_material =
        !materials.empty() && std::ranges::any_of(table, [&](const D3DXATTRIBUTERANGE& range) {
            return range.AttribId != 0xFFFFFFFF && range.AttribId >= materials.size();
        });
    if (face_count == 0 || vertex_count == 0 || vertex_count > 0xFFFF || face_count > 0xFFFF ||
        names_missing_material) {
        log_fault("invalid mesh-data.");
        return E_FAIL;
    }
    attributes_.assign(table.begin(), table.end());
    materials_ = materials;
    for (const platform::Face& face : mesh.faces())
        indices_.push_back({static_cast<std::uint16_t>(face[0]),
                            static_cast<std::uint16_t>(face[1]),
                            static_cast<std::uint16_t>(face[2])});

    const std::vector<std::uint32_t> adjacency = platform::GenerateAdjacency(mesh);
    for (std::size_t f = 0; f < face_count; ++f)
        adjacency_.push_back({adjacency[3 * f], adjacency[3 * f + 1], adjacency[3 * f + 2]});
    visited_.assign(face_count, 0);

    const auto positions = mesh.positions();
    for (std::uint32_t v = 0; v < positions.size(); ++v)
        positions_.push_back(positions[v]);
    platform::Mesh with_normals = mesh;
    D3DXComputeNormals(with_normals, adjacency);
    const auto normals = with_normals.normals();
    for (std::uint32_t v = 0; v < normals.size(); ++v)
        normals_.push_back(normals[v]);

    if (!CreateFaceInfo() || !CreatePointInfo())
        return E_FAIL;
    return S_OK;
}

bool CCollision::is_floor(int face) const
{
    return faces_[face].normal.y > floor_limit;
}

bool CCollision::CreateFaceInfo()
{
    step_name = "CreateFaceInfo: ";
    if (indices_.empty() || positions_.empty() || materials_.empty()) {
        log_fault("error.");
        return true;
    }
    const std::size_t face_count = indices_.size();
    face_materials_.assign(face_count, 0);
    for (const D3DXATTRIBUTERANGE& range : attributes_)
        if (range.AttribId != 0xFFFFFFFF)
            std::fill_n(face_materials_.begin() + range.FaceStart, range.FaceCount, range.AttribId);
    centroids_.resize(face_count);
    box_centres_.resize(face_count);
    radii_.resize(face_count);
    faces_.resize(face_count);
    planes_.resize(face_count);
    floor_lists_.assign(materials_.size(), {});
    face_lists_.assign(materials_.size(), {});

    for (std::size_t f = 0; f < face_count; ++f) {
        const int face = static_cast<int>(f);
        const std::array<D3DXVECTOR3, 3> v{corner(face, 0), corner(face, 1), corner(face, 2)};
        centroids_[f] = (v[0] + v[1] + v[2]) * 0.33333334f;
        const D3DXVECTOR3 low = D3DXVec3Minimize(D3DXVec3Minimize(v[0], v[1]), v[2]);
        const D3DXVECTOR3 high = D3DXVec3Maximize(D3DXVec3Maximize(v[0], v[1]), v[2]);
        box_centres_[f] = (low + high) * 0.5f;
        radii_[f] = 0.5f * std::sqrt((high.z - low.z) * (high.z - low.z) +
                                     (high.x - low.x) * (high.x - low.x));

        std::array<D3DXVECTOR3, 3> e;
        for (int k = 0; k < 3; ++k)
            e[k] = D3DXVec3Normalize(v[k] - v[(k + 1) % 3]);
        faces_[f].normal = D3DXVec3Normalize(D3DXVec3Cross(e[0], e[1]));
        for (int k = 0; k < 3; ++k)
            faces_[f].edge_normals[k] = D3DXVec3Normalize({-e[k].z, 0, e[k].x});
        planes_[f] = D3DXPlaneFromPoints(v[0], v[1], v[2]);

        const std::uint32_t material = face_materials_[f];
        if (is_floor(face))
            floor_lists_[material].push_back(static_cast<std::uint16_t>(f));
        face_lists_[material].push_back(static_cast<std::uint16_t>(f));
    }
    return true;
}

bool CCollision::has_neighbour(int face, int edge) const
{
    return adjacency_[face][edge] < indices_.size();
}

bool CCollision::mark_face(int face)
{
    const std::uint32_t bit = 1u << (face % 8);
    std::uint32_t& word = visited_[face / 8];
    const bool fresh = (word & bit) == 0;
    word |= bit;
    return fresh;
}

bool CCollision::edge_marked(int face, int edge) const
{
    return (visited_[face / 8] & (1u << (8 * (edge + 1) + face % 8))) != 0;
}

void CCollision::mark_edge(int face, int edge)
{
    visited_[face / 8] |= 1u << (8 * (edge + 1) + face % 8);
}

void CCollision::clear_marks()
{
    std::ranges::fill(visited_, 0);
}

CCollision::face_hit_t CCollision::NextOutlineEdge(int face, int edge, std::uint16_t vertex) const
{
    const D3DXVECTOR3 at = positions_[vertex];
    const auto touches = [&](int f, int k) { return corner(f, k) == at || corner(f, k + 1) == at; };
    int current_face = face;
    int came_through = edge;
    for (std::size_t turns = 0; turns <= indices_.size(); ++turns) {
        int leaving = -1;
        for (int k = 0; k < 3 && leaving < 0; ++k)
            if (k != came_through && touches(current_face, k))
                leaving = k;
        if (leaving < 0)
            return {};
        if (!has_neighbour(current_face, leaving))
            return {current_face, leaving, at};
        const int next = static_cast<int>(adjacency_[current_face][leaving]);
        came_through = -1;
        for (int k = 0; k < 3; ++k)
            if (adjacency_[next][k] == static_cast<std::uint32_t>(current_face) && touches(next, k))
                came_through = k;
        current_face = next;
        if (current_face == face)
            return {};
    }
    return {};
}

/// The point of the vertex that edge `edge` of `face` leaves, linked to the point before it.
void CCollision::fill_point(int face, int edge, const SCollisionPoint* previous)
{
    const std::uint16_t from = indices_[face][edge];
    const std::uint16_t to = indices_[face][(edge + 1) % 3];
    SCollisionPoint& point = points_[from];
    point.face = face;
    point.edge = edge;
    point.out_normal = faces_[face].edge_normals[edge];
    point.out_angle = normal_angle(point.out_normal);
    point.out_direction = horizontal_direction(positions_[from], positions_[to]);
    point.previous = SCollisionPoint::none;
    point.next = to;
    if (previous)
        join_points(*previous, point);
}

void CCollision::join_points(const SCollisionPoint& previous, SCollisionPoint& point)
{
    point.in_angle = previous.out_angle;
    point.in_normal = previous.out_normal;
    point.in_direction = previous.out_direction * -1.0f;
    point.turn = D3DXVec3Dot(point.out_normal, point.in_direction);
    if (point.turn == 0) {
        const float across = D3DXVec3Dot(point.out_normal, point.in_normal);
        if (across < 0)
            point.turn = across;
    }
}

bool CCollision::CreatePointInfo()
{
    step_name = "CreatePointInfo: ";
    const std::size_t face_count = indices_.size();
    if (positions_.empty() || adjacency_.size() != face_count || faces_.size() != face_count) {
        log_fault("error.");
        return true;
    }
    points_.assign(positions_.size(), SCollisionPoint{});
    clear_marks();
    for (int f = 0; f < static_cast<int>(face_count); ++f)
        for (int k = 0; k < 3; ++k)
            if (!has_neighbour(f, k) && !edge_marked(f, k))
                walk_outline(f, k);
    return true;
}

/// Follows the outline from an edge that leaves the start vertex until it closes or runs out.
void CCollision::walk_outline(int face, int edge)
{
    mark_edge(face, edge);
    const std::uint16_t start = indices_[face][edge];
    fill_point(face, edge, nullptr);
    std::uint16_t last = start;
    face_hit_t at{face, edge, {}};
    bool ran_out = false;
    for (std::size_t steps = 0; steps <= 3 * indices_.size(); ++steps) {
        const std::uint16_t far = indices_[at.face][(at.part + 1) % 3];
        const face_hit_t next = NextOutlineEdge(at.face, at.part, far);
        if (next.face < 0) {
            ran_out = true;
            break;
        }
        if (edge_marked(next.face, next.part))
            break;
        mark_edge(next.face, next.part);
        const std::uint16_t vertex = indices_[next.face][next.part];
        fill_point(next.face, next.part, &points_[last]);
        points_[vertex].previous = last;
        points_[last].next = vertex;
        last = vertex;
        at = next;
    }
    const std::uint16_t end = indices_[at.face][(at.part + 1) % 3];
    if (positions_[end] != positions_[start])
        debug_printf_narrow("warning: The outline is not going around.");
    if (ran_out)
        debug_printf_narrow("warning: The outline has run out.");
    join_points(points_[last], points_[start]);
    points_[start].previous = last;
}
