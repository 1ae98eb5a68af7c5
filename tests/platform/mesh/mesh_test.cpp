#include "platform/mesh/bounds.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/skin_info.h"
#include "platform/mesh/surface_vectors.h"
#include "support/platform/x_files.h"

#include <gmock/gmock.h>

using namespace platform;
using support::vector_near;
using testing::ElementsAre;

namespace {

/// A wall that faces -z (subset 4) and, from its top edge, a roof (subset 2). They share no vertex.
Mesh wall_and_roof()
{
    const D3DXVECTOR3 positions[] = {{0, 0, 0},     {0, 1, 0}, {1, 1, 0},
                                     {-0.0f, 1, 0}, {0, 1, 1}, {1, 1, 0}};
    const Face faces[] = {{0, 1, 2}, {3, 4, 5}};
    const std::uint32_t attributes[] = {4, 2};
    return {positions, faces, attributes};
}

TEST(MeshTest, ACopyGrowsAndChangesByItself)
{
    const Mesh mesh = wall_and_roof();
    Mesh copy = mesh;
    copy.edit_colors()[1] = 0x12345678;
    copy.edit_tex_coords(1)[5] = {3, 4};
    copy.edit_vectors(VertexPart::position)[0].x = 9;

    EXPECT_EQ(copy.colors()[0], 0xffffffff);
    EXPECT_EQ(copy.colors()[1], 0x12345678u);
    EXPECT_EQ(copy.positions()[5], D3DXVECTOR3(1, 1, 0));
    EXPECT_EQ(copy.offset(VertexPart::tex_coord1), 16);
    EXPECT_EQ(mesh.offset(VertexPart::color), -1);
    EXPECT_EQ(mesh.positions()[0].x, 0);
}

TEST(MeshTest, NormalsAreSmoothAcrossASeamOnlyWithAdjacency)
{
    Mesh mesh = wall_and_roof();
    const std::vector<std::uint32_t> adjacency = GenerateAdjacency(mesh);
    EXPECT_THAT(adjacency,
                ElementsAre(no_neighbour, no_neighbour, 1, no_neighbour, 0, no_neighbour));

    D3DXComputeNormals(mesh);
    EXPECT_TRUE(vector_near(mesh.normals()[1], {0, 0, -1}));
    D3DXComputeNormals(mesh, adjacency);
    EXPECT_TRUE(vector_near(mesh.normals()[1], D3DXVec3Normalize({0, 1, -1})));
    EXPECT_TRUE(vector_near(mesh.normals()[4], {0, 1, 0}));
}

TEST(MeshTest, TangentsFollowTheTexture)
{
    Mesh mesh = wall_and_roof();
    D3DXComputeNormals(mesh);
    EXPECT_FALSE(D3DXComputeTangent(mesh));

    mesh.edit_tex_coords()[0] = {0, 2};
    mesh.edit_tex_coords()[2] = {2, 0};
    ASSERT_TRUE(D3DXComputeTangent(mesh));
    EXPECT_TRUE(vector_near(mesh.vectors(VertexPart::tangent)[1], {1, 0, 0}));
    EXPECT_TRUE(vector_near(mesh.vectors(VertexPart::binormal)[1], {0, -1, 0}));
}

TEST(MeshTest, RaysMeetSubsetsAndBoxesOnlyAhead)
{
    const Mesh mesh = wall_and_roof();
    EXPECT_THAT(SubsetVertexList(mesh, 2), ElementsAre(3, 4, 5));
    const BoundingBox wall = ComputeIndexedBounds(mesh, SubsetVertexList(mesh, 4));
    EXPECT_EQ(wall.max, D3DXVECTOR3(1, 1, 0));

    const struct {
        D3DXVECTOR3 origin, direction;
        bool box, face;
    } rays[] = {
        {{0.2f, 0.8f, -4}, {0, 0, 2}, true, true},    {{0.2f, 0.8f, 4}, {0, 0, -2}, true, true},
        {{0.2f, 0.8f, -4}, {0, 0, -2}, false, false}, {{0.8f, 0.2f, -4}, {0, 0, 2}, true, false},
        {{2, 0.8f, -4}, {0, 0, 2}, false, false},     {{0.2f, 0.8f, -4}, {1, 0, 2}, false, false},
    };
    for (const auto& ray : rays) {
        EXPECT_EQ(D3DXBoxBoundProbe(wall, ray.origin, ray.direction), ray.box);
        const auto hit = D3DXIntersectSubset(mesh, 4, ray.origin, ray.direction);
        ASSERT_EQ(hit.has_value(), ray.face);
        EXPECT_TRUE(!hit || (hit->face == 1 && hit->distance == 2));
    }
}

TEST(MeshTest, ABoundingSphereLiesAboutTheMean)
{
    const D3DXVECTOR3 points[] = {{0, 0, 0}, {0, 0, 0}, {9, 0, 0}};
    EXPECT_EQ(D3DXComputeBoundingSphere(points).centre, D3DXVECTOR3(3, 0, 0));
    EXPECT_EQ(D3DXComputeBoundingSphere(points).radius, 6);
}

TEST(MeshTest, SkinningTurnsNormalsWithoutStretchingThem)
{
    Mesh bind_pose = wall_and_roof();
    Mesh posed = bind_pose;
    D3DXComputeNormals(bind_pose);
    const SkinInfo skin({{"bone"}}, {{.vertex = 2, .weight = 1}});
    const D3DXMATRIX transforms[] = {D3DXMatrixScaling(3, 3, 3) * D3DXMatrixRotationY(D3DX_PI / 2)};

    EXPECT_FALSE(skin.UpdateSkinnedMesh({}, bind_pose, posed));
    ASSERT_TRUE(skin.UpdateSkinnedMesh(transforms, bind_pose, posed));
    EXPECT_TRUE(vector_near(posed.positions()[2], {0, 3, -3}));
    EXPECT_TRUE(vector_near(posed.normals()[2], {-1, 0, 0}));
    EXPECT_EQ(posed.positions()[1], bind_pose.positions()[1]);
}

} // namespace
