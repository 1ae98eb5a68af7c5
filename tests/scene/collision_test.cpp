#include "scene/collision.h"
#include "support/corex/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Squares of side 5 on the cells of a 2 x 2 grid around the origin, clockwise from above.
platform::Mesh grid_floor(std::initializer_list<std::pair<int, int>> cells)
{
    std::vector<D3DXVECTOR3> positions;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            positions.push_back({-5.0f + 5 * i, 0, -5.0f + 5 * j});
    const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * 3 + j); };
    std::vector<platform::Face> faces;
    for (const auto& [i, j] : cells) {
        faces.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        faces.push_back({at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
    return platform::Mesh(positions, faces);
}

std::vector<D3DXMATERIAL> one_material(D3DXCOLOR diffuse = {0.5f, 0.5f, 0.5f, 1})
{
    D3DXMATERIAL material;
    material.MatD3D.Diffuse = diffuse;
    return {material};
}

/// The whole square from -5 to 5, and an L without the cell at x, z > 0.
const auto square = {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}};
const auto l_shape = {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}};

struct CollisionTest : testing::Test {
    void build(const platform::Mesh& mesh)
    {
        ASSERT_EQ(collision.SetCollisionFromMesh(mesh, one_material()), S_OK);
    }
    SCollisionBody placed(const D3DXVECTOR3& at, float radius = 1.0f)
    {
        SCollisionBody body = SCollisionBody::Make(at, radius, 4.0f);
        EXPECT_GE(collision.Place(body, at), 0);
        return body;
    }

    CCollision collision;
};

TEST_F(CollisionTest, OutlineOfASquareClosesWithFourInnerCorners)
{
    const support::log_capture_t log;
    build(grid_floor(square));
    EXPECT_EQ(collision.floor_lists().front().size(), 8u);
    const auto& points = collision.points();
    const auto on_outline = std::ranges::count_if(points, [](const SCollisionPoint& p) {
        return p.out_normal != D3DXVECTOR3{};
    });
    EXPECT_EQ(on_outline, 8);
    EXPECT_EQ(std::ranges::count_if(points, [](const SCollisionPoint& p) { return p.turn < 0; }), 0);
    EXPECT_FALSE(log.contains("warning"));
}

TEST_F(CollisionTest, OutlineOfAnLHasOneOuterCorner)
{
    build(grid_floor(l_shape));
    const auto& points = collision.points();
    const auto outer = std::ranges::find_if(points, [](const SCollisionPoint& p) { return p.turn < 0; });
    ASSERT_NE(outer, points.end());
    EXPECT_EQ(outer - points.begin(), 4); // the centre of the grid
    EXPECT_EQ(std::ranges::count_if(points, [](const SCollisionPoint& p) { return p.turn < 0; }), 1);
}

TEST_F(CollisionTest, BodyStopsARadiusShortOfAWallAndSlidesAlongIt)
{
    build(grid_floor(square));
    SCollisionBody body = placed({0, 0, 0});
    EXPECT_GE(collision.MoveStepped(body, {10, 0, 0}), 0);
    EXPECT_NEAR(body.position.x, 4.0f, 0.01f);
    EXPECT_NEAR(body.position.z, 0.0f, 0.01f);

    EXPECT_GE(collision.MoveStepped(body, {3, 0, 2}), 0);
    EXPECT_NEAR(body.position.x, 4.0f, 0.01f);
    EXPECT_NEAR(body.position.z, 2.0f, 0.01f);

    // Into the corner: both walls hold.
    EXPECT_GE(collision.MoveStepped(body, {5, 0, 5}), 0);
    EXPECT_NEAR(body.position.x, 4.0f, 0.2f);
    EXPECT_NEAR(body.position.z, 4.0f, 0.2f);
}

TEST_F(CollisionTest, BodyNeverCutsAnOuterCorner)
{
    build(grid_floor(l_shape));
    const struct {
        D3DXVECTOR3 from;
        D3DXVECTOR3 move;
    } walks[] = {{{-2.5f, 0, -2.5f}, {5, 0, 5}},
                 {{2.5f, 0, -2.5f}, {-5, 0, 5}},
                 {{-2.5f, 0, 2.5f}, {5, 0, -0.5f}},
                 {{2.5f, 0, -0.5f}, {-5, 0, 0}}};
    for (const auto& walk : walks) {
        SCollisionBody body = placed(walk.from);
        for (int i = 0; i < 20; ++i)
            collision.MoveStepped(body, walk.move * 0.1f);
        const D3DXVECTOR3& p = body.position;
        const bool in_missing_cell = p.x > -0.99f && p.z > -0.99f;
        const float corner_distance = std::hypot(p.x, p.z);
        EXPECT_FALSE(in_missing_cell && corner_distance > 0.99f) << p.x << ", " << p.z;
        EXPECT_GT(corner_distance, 0.99f) << p.x << ", " << p.z;
        EXPECT_GE(p.x, -4.01f);
        EXPECT_GE(p.z, -4.01f);
    }
}

TEST_F(CollisionTest, StepsAreCutAtNineTenthsOfTheRadius)
{
    build(grid_floor(square));
    // A body as big as the room's half would cross a wall in one long move.
    SCollisionBody body = placed({0, 0, 0}, 0.5f);
    EXPECT_GE(collision.MoveStepped(body, {0, 0, 0.45f}), 0);
    EXPECT_NEAR(body.position.z, 0.45f, 1e-4f);
    EXPECT_GE(collision.MoveStepped(body, {0, 0, 3.0f}), 0);
    EXPECT_NEAR(body.position.z, 3.45f, 1e-3f);
}

TEST_F(CollisionTest, FallingBodyLandsUnlessTheFloorIsPureRed)
{
    for (const bool red : {false, true}) {
        CCollision mesh;
        ASSERT_EQ(mesh.SetCollisionFromMesh(grid_floor(square),
                                            one_material(red ? D3DXCOLOR{1, 0, 0, 1}
                                                             : D3DXCOLOR{0, 1, 0, 1})),
                  S_OK);
        SCollisionBody body = SCollisionBody::Make({1, 0, 1}, 1, 4);
        ASSERT_GE(mesh.Place(body, {1, 0, 1}), 0);
        body.position.y = 0.05f;
        body.flags = SCollisionBody::airborne;
        mesh.Move(body, {0, -1, 0});
        EXPECT_EQ((body.flags & SCollisionBody::airborne) != 0, red);
        EXPECT_NEAR(body.position.y, red ? -0.95f : 0.0f, 1e-4f);
    }
}

TEST(CollisionBuildTest, MeshesThatTheTablesCannotHoldFail)
{
    CCollision collision;
    // A face names a second material that the file lacks.
    const std::vector<D3DXVECTOR3> corners{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    const std::vector<platform::Face> faces{{0, 1, 2}, {0, 2, 3}};
    const std::vector<std::uint32_t> attributes{0, 1};
    EXPECT_EQ(collision.SetCollisionFromMesh(platform::Mesh(corners, faces, attributes),
                                             one_material()),
              E_FAIL);
    EXPECT_EQ(collision.face_count(), 0u);

    // More vertices than 16-bit indices reach.
    std::vector<D3DXVECTOR3> many(70000);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = {static_cast<float>(i), 0, 0};
    EXPECT_EQ(collision.SetCollisionFromMesh(
                  platform::Mesh(many, std::vector<platform::Face>{{0, 1, 69999}}), one_material()),
              E_FAIL);

    EXPECT_EQ(collision.SetCollisionFromMesh(platform::Mesh(), one_material()), E_FAIL);
}

TEST(CollisionBuildTest, MeshWithoutMaterialsBuildsButFindsNothing)
{
    CCollision collision;
    EXPECT_EQ(collision.SetCollisionFromMesh(grid_floor(square), {}), S_OK);
    EXPECT_TRUE(collision.floor_lists().empty());
    SCollisionBody body = SCollisionBody::Make({1, 0, 1}, 1, 4);
    EXPECT_EQ(collision.Place(body, {1, 0, 1}), -1);
    EXPECT_EQ(body.face, -1);
    EXPECT_EQ(collision.Move(body, {1, 0, 0}), -1);
}

TEST(CollisionBuildTest, MissingFileFailsWithALogLine)
{
    const support::log_capture_t log;
    std::shared_ptr<CCollision> loaded;
    EXPECT_EQ(Collision_Load(loaded, u"\\mesh\\map\\nowhere\\nowherewayB.x"), E_FAIL);
    EXPECT_EQ(loaded, nullptr);
    EXPECT_TRUE(log.contains("loading error.")) << log.text();
}

} // namespace
