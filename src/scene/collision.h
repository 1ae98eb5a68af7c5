#pragma once

#include "platform/basic_types.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A face's normal and the horizontal normals of its three edges, which point into the face.
struct SCollisionFace {
    D3DXVECTOR3 normal;
    std::array<D3DXVECTOR3, 3> edge_normals;
};

/// A vertex on the outline of the walkable area, with the outline edges that meet there.
struct SCollisionPoint {
    static constexpr std::uint16_t none = 0xffff;

    float turn = 0; ///< Negative where the outline juts into the walkable area.
    float in_angle = 0;
    float out_angle = 0;
    D3DXVECTOR3 in_direction;  ///< Back along the incoming edge.
    D3DXVECTOR3 out_direction; ///< Along the outgoing edge.
    std::uint16_t previous = 0;
    std::uint16_t next = 0;
    int face = 0; ///< The outgoing edge is edge `edge` of this face.
    int edge = 0;
    D3DXVECTOR3 in_normal;
    D3DXVECTOR3 out_normal;
};

/// A point with a radius and a height that walks on a collision mesh.
struct SCollisionBody {
    static constexpr std::uint32_t airborne = 0x1;

    D3DXVECTOR3 position;
    D3DXVECTOR3 ground; ///< Where the ground under the body is.
    float radius = 0;
    float height = 0;
    int face = -1; ///< The face stood on.
    std::array<std::int32_t, 3> carried{-1, -1, -1}; ///< The owner's; queries leave them alone.
    int wall_face = -1; ///< The outline edge that the last move ran into.
    int wall_edge = -1;
    std::uint32_t flags = 0;

    static SCollisionBody Make(const D3DXVECTOR3& position, float radius, float height);
};

/// A triangle mesh that bodies walk on and slide along the outline of. It is never drawn.
class CCollision {
public:
    CCollision();
    CCollision(const CCollision&) = delete;
    CCollision& operator=(const CCollision&) = delete;
    ~CCollision();

    /// Builds the tables from a mesh. Fails for a mesh without faces, one whose vertices do not fit
    /// 16-bit indices, or one that names a material it lacks; a mesh without materials builds
    /// empty tables, on which nothing is ever found.
    HRESULT SetCollisionFromMesh(const platform::Mesh& mesh,
                                 const std::vector<D3DXMATERIAL>& materials);

    /// Puts a body at a point. The face, or -1 with the body left as it was.
    int Place(SCollisionBody& body, const D3DXVECTOR3& point);
    /// One move, as far as walls let it. The face reached, or -1 with the body left as it was.
    int Move(SCollisionBody& body, const D3DXVECTOR3& displacement);
    /// A move in steps no longer than 0.9 of the radius.
    int MoveStepped(SCollisionBody& body, const D3DXVECTOR3& displacement);

    /// The floor face under a point, nearest to it in height; -1 when there is none.
    int FindGroundFace(const D3DXVECTOR3& point);

    std::size_t face_count() const { return indices_.size(); }
    const std::vector<SCollisionPoint>& points() const { return points_; }
    const std::vector<std::vector<std::uint16_t>>& floor_lists() const { return floor_lists_; }

    std::u16string name;

private:
    struct query_t;
    struct face_hit_t {
        int face = -1;
        int part = -1; ///< An edge or a vertex.
        D3DXVECTOR3 point;
    };

    void clear();
    bool CreateFaceInfo();
    bool CreatePointInfo();
    void fill_point(int face, int edge, const SCollisionPoint* previous);
    static void join_points(const SCollisionPoint& previous, SCollisionPoint& point);
    void walk_outline(int face, int edge);
    /// The next outline edge that leaves `vertex`, turning around it from `face`'s `edge`.
    face_hit_t NextOutlineEdge(int face, int edge, std::uint16_t vertex) const;
    bool has_neighbour(int face, int edge) const;

    D3DXVECTOR3 corner(int face, int k) const { return positions_[indices_[face][k % 3]]; }
    bool is_floor(int face) const;
    bool contains_xz(int face, const D3DXVECTOR3& point) const;
    /// The floor face under `point` whose plane meets the line nearest to it.
    face_hit_t ground_on_line(const D3DXVECTOR3& point, const D3DXVECTOR3& from,
                              const D3DXVECTOR3& to) const;
    void for_each_outline_edge(
        int face, float radius,
        const std::function<void(int edge, const D3DXVECTOR3&, const D3DXVECTOR3&)>& visit) const;
    bool mark_face(int face);
    bool edge_marked(int face, int edge) const;
    void mark_edge(int face, int edge);
    void clear_marks();
    std::optional<D3DXVECTOR3> hit_plane(int face, const D3DXVECTOR3& from, const D3DXVECTOR3& to) const;

    // The searches.
    query_t make_query(const SCollisionBody& body, const D3DXVECTOR3& target) const;
    template <class Visit>
    void flood(const query_t& query, int start, Visit&& visit);
    face_hit_t FindNearestFloor(const SCollisionBody& body);
    face_hit_t FindNearestEdgePoint(const SCollisionBody& body);
    face_hit_t FindPlacement(const SCollisionBody& body);
    /// The floor face nearest under the query's target, flooding out from `start`.
    face_hit_t SearchGroundPoint(const query_t& query, int start);
    face_hit_t FindWallHit(const query_t& query, const D3DXVECTOR3& start, int start_face);
    face_hit_t FindCornerHit(const query_t& query, const D3DXVECTOR3& start, int start_face);
    D3DXVECTOR3 slide_round_corner(const query_t& query, const SCollisionBody& body, int vertex);
    D3DXVECTOR3 slide_along_wall(const query_t& query, const SCollisionBody& body, int face,
                                 int edge);
    bool lets_fall_through(int face) const;

    std::vector<D3DXATTRIBUTERANGE> attributes_;
    std::vector<D3DXMATERIAL> materials_;
    std::vector<std::array<std::uint16_t, 3>> indices_;
    std::vector<std::array<std::uint32_t, 3>> adjacency_;
    std::vector<D3DXVECTOR3> positions_;
    std::vector<D3DXVECTOR3> normals_;
    std::vector<std::uint32_t> visited_;
    std::vector<D3DXVECTOR3> centroids_;
    std::vector<D3DXVECTOR3> box_centres_;
    std::vector<float> radii_;
    std::vector<SCollisionFace> faces_;
    std::vector<D3DXPLANE> planes_;
    std::vector<SCollisionPoint> points_;
    std::vector<std::vector<std::uint16_t>> floor_lists_;
    std::vector<std::vector<std::uint16_t>> face_lists_;
    std::vector<std::uint32_t> face_materials_;
    float best_distance_ = 0;
};

/// Loads a collision mesh from an X file, which becomes the current mesh.
HRESULT Collision_Load(std::shared_ptr<CCollision>& out, std::u16string_view path);
/// The mesh loaded last that still lives, or null.
CCollision* CurrentCollision();
