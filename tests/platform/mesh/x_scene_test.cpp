#include "platform/mesh/animation_controller.h"
#include "platform/mesh/bounds.h"
#include "platform/mesh/x_scene.h"
#include "support/platform/x_files.h"

using namespace platform;
using namespace support;

namespace {

struct Exported {
    const char* file;
    std::uint32_t faces;
    D3DXVECTOR3 min;
    D3DXVECTOR3 max;
};

/// As `assimp info FILE -r` (5.2.5) reports them. Its z points the other way.
constexpr Exported exported[] = {
    {"test_cube_text.x", 12, {-1, -1, -1}, {1, 1, 1}},
    {"test_cube_binary.x", 12, {-1, -1, -1}, {1, 1, 1}},
    {"test_cube_compressed.x", 12, {-1, -1, -1}, {1, 1, 1}},
    {"test.x", 12, {-0.820374f, -0.680440f, -0.820374f}, {0.820374f, 0.960307f, 0.820374f}},
    {"kwxport_test_cubewithvcolors.x",
     12,
     {-0.492126f, -0.492126f, -0.492126f},
     {0.492126f, 0.492126f, 0.492126f}},
    {"Testwuson.X", 3732, {-0.459976f, -1.622242f, -1.515251f}, {0.459976f, 1.622242f, 0.000566f}},
    {"anim_test.x", 840, {-1, -5, -1}, {1, 5, 1}},
    {"BCN_Epileptic.X",
     5126,
     {-0.308973f, -0.275913f, -0.881890f},
     {0.276998f, 0.487909f, 1.024338f}},
    {"fromtruespace_bin32.x",
     6656,
     {-7.447248f, -0.002438f, -3.043464f},
     {4.673328f, 6.026821f, 0.060764f}},
};

TEST(XSceneTest, OtherExportersFilesHaveTheFacesAndBoundsThatAssimpFinds)
{
    for (const Exported& expected : exported) {
        SCOPED_TRACE(expected.file);
        Mesh mesh;
        std::vector<D3DXMATERIAL> materials;
        std::string fault;
        ASSERT_EQ(D3DXLoadMeshFromXInMemory(exported_x_file(expected.file), mesh, materials, fault),
                  S_OK)
            << fault;

        const D3DXMATRIX mirror = D3DXMatrixScaling(1, 1, -1);
        const BoundingBox box = ComputeMeshBounds(mesh, &mirror);
        EXPECT_EQ(mesh.GetNumFaces(), expected.faces);
        EXPECT_TRUE(vector_near(box.min, expected.min));
        EXPECT_TRUE(vector_near(box.max, expected.max));
    }
}

constexpr char folded_sheet[] = R"(
    Material shared { 1;0;0;1;; 8; 0;1;0;; 0;0;1;; TextureFilename { "red.png"; } }
    Mesh sheet {
        5; 0;0;0;, 0;1;0;, 1;1;0;, 1;0;0;, 0;1;1;;
        2; 4;0,1,2,3;, 3;1,4,2;;
        MeshNormals { 2; 0;0;-1;, 0;1;0;; 2; 4;0,0,0,0;, 3;1,1,1;; }
        MeshTextureCoords { 5; 0;0;, 0.25;0.5;, 0;0;, 0;0;, 0;0;; }
        MeshVertexColors { 1; 1; 0;1;0;1;;; }
        MeshMaterialList { 2; 2; 1,0; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } { shared } }
    }
    Frame left { { sheet } }
    Frame right { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 9,0,0,1;; } { sheet } })";

TEST(XSceneTest, SplitsVerticesByNormalAndSortsFacesByMaterial)
{
    const XFile file(x_text(folded_sheet));
    const XFrame root = read_frames(file);
    ASSERT_TRUE(root.meshes.empty());
    ASSERT_EQ(root.children.size(), 2u);
    const XMesh& sheet = root.children[1].meshes.at(0);
    const Mesh& mesh = sheet.mesh;

    EXPECT_EQ(mesh.GetNumVertices(), 7u);
    EXPECT_EQ(mesh.faces(1).size(), 2u);
    const std::uint32_t copy = mesh.faces(0).front()[0];
    EXPECT_EQ(mesh.positions()[copy], mesh.positions()[1]);
    EXPECT_EQ(mesh.normals()[1], D3DXVECTOR3(0, 0, -1));
    EXPECT_EQ(mesh.normals()[copy], D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(mesh.tex_coords()[copy], D3DXVECTOR2(0.25f, 0.5f));
    EXPECT_EQ(mesh.colors()[copy], 0xff00ff00);
    EXPECT_EQ(mesh.colors()[0], 0xffffffff);

    const D3DXMATERIAL& shared = sheet.materials.at(1);
    EXPECT_EQ(shared.texture_file, "red.png");
    EXPECT_EQ(shared.MatD3D, (D3DMATERIAL9{{1, 0, 0, 1}, {}, {0, 1, 0, 1}, {0, 0, 1, 1}, 8}));
}

TEST(XSceneTest, CollapsesAFileIntoOneUnsplitMesh)
{
    Mesh mesh;
    std::vector<D3DXMATERIAL> materials;
    std::string fault;
    ASSERT_EQ(D3DXLoadMeshFromXInMemory(x_text(folded_sheet), mesh, materials, fault), S_OK);
    EXPECT_EQ(mesh.GetNumVertices(), 10u);
    EXPECT_EQ(materials.size(), 4u);
    EXPECT_EQ(mesh.faces(2).front(), (Face{6, 9, 7}));
    EXPECT_EQ(mesh.positions()[9], D3DXVECTOR3(9, 1, 1));

    EXPECT_EQ(D3DXLoadMeshFromXInMemory(x_text("Mesh {"), mesh, materials, fault), E_FAIL);
    EXPECT_EQ(fault, "line 2: expected a number");
}

/// An exporter writes a frame's resting matrix, and the same pose again as its first keys.
TEST(XSceneTest, RotationKeysTurnTheSameWayAsFrameMatrices)
{
    const XFile file(exported_x_file("Testwuson.X"));
    const XFrame root = read_frames(file);
    const std::vector<AnimationSet> sets = read_animation_sets(file, root);
    const auto bind = std::ranges::find(sets, "Wuson_Bind", &AnimationSet::GetName);
    ASSERT_NE(bind, sets.end());

    int compared = 0;
    const std::function<void(const XFrame&)> compare = [&](const XFrame& frame) {
        const auto channel =
            std::ranges::find(bind->channels(), frame.name, &AnimationChannel::frame);
        for (int row = 0; channel != bind->channels().end() && row < 4; ++row, ++compared)
            EXPECT_TRUE(vector_near(channel->pose_at(0).matrix().axis(row),
                                    frame.transform.axis(row), 0.01f))
                << frame.name;
        std::ranges::for_each(frame.children, compare);
    };
    compare(root);
    EXPECT_GT(compared, 100);
}

TEST(XSceneTest, MatrixKeysAreSplitAndUnkeyedPartsStayAtRest)
{
    const XFile file(x_text(R"(
        Frame a { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 7,0,0,1;; } }
        AnimationSet {
            Animation { { a } AnimationKey { 1; 2; 9600;3;3,3,3;;, 0;3;1,1,1;;; } }
            Animation { { b } AnimationKey { 4; 1; 0;16; 0,2,0,0, 2,0,0,0, 0,0,2,0, 1,2,3,1;;; } }
        })"));
    const AnimationSet set = read_animation_sets(file, read_frames(file)).at(0);
    EXPECT_EQ(set.GetPeriod(), 2);
    EXPECT_EQ(set.channels()[0].pose_at(4800).matrix(),
              D3DXMatrixScaling(2, 2, 2) * D3DXMatrixTranslation(7, 0, 0));

    const D3DXMATRIX mirroring = set.channels()[1].pose_at(0).matrix();
    EXPECT_TRUE(vector_near(D3DXVec3TransformCoord({1, 10, 100}, mirroring), {21, 4, 203}, 1e-3f));
}

} // namespace
