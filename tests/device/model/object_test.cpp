#include "device/graphics/application.h"
#include "device/graphics/texture.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"
#include "support/device/model_files.h"

#include <gmock/gmock.h>

using namespace support;
using testing::ElementsAre;

namespace {

/// A mesh of one triangle, which covers the middle of clip space, and more children.
std::string triangle(const std::string& name, const std::string& children = "")
{
    return "Mesh " + name + " { 3; -0.5;-0.5;0.5;, 0;0.5;0.5;, 0.5;-0.5;0.5;; 1; 3;0,1,2;; " +
           children + " }";
}

std::string material(const std::string& name, const std::string& texture = "",
                     const char* glow = "1;1;1")
{
    return "Material " + name + " { 0.5;0;0;1;; 0; 0;0;0;; " + glow + ";; TextureFilename { \"" +
           texture + "\"; } }";
}

std::string materials(const std::string& children, int attribute = 0)
{
    return "MeshMaterialList { 0; 1; " + std::to_string(attribute) + "; " + children + " }";
}

std::vector<std::string> material_names(const D3DMeshContainer& container)
{
    std::vector<std::string> names;
    for (const D3DMeshMaterial& entry : container.materials)
        names.push_back(entry.name);
    return names;
}

class ModelTest : public testing::Test {
protected:
    model_files_t files;
    log_capture_t log;
};

TEST_F(ModelTest, AFailedLoadSaysWhyAndLeavesNothing)
{
    auto object = std::make_shared<D3DObject>();
    EXPECT_EQ(D3DObject::Create(object, u"mesh\\absent.x"), E_FAIL);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(log.contains("\"mesh\\absent.x\""));

    EXPECT_EQ(files.load(triangle(
                  "", R"(SkinWeights { "tail"; 0; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; })")),
              nullptr);
    EXPECT_TRUE(log.contains("mesh\\test.x: there is no frame for the bone tail"));
    EXPECT_EQ(find_cached_d3dobject(u"test.x"), nullptr);
}

TEST_F(ModelTest, TheCacheFindsLivingModelsByFileNameInAnyCase)
{
    auto first = files.load("Frame { }", u"mesh\\a\\Crate.x");
    const auto second = files.load("Frame { }", u"mesh\\b\\crate.x");
    EXPECT_EQ(find_cached_d3dobject(u"CRATE.X"), first);

    bool told = false;
    first->destroy_callback = [&](D3DObject& dying) { told = dying.name() == u"Crate.x"; };
    first.reset();
    EXPECT_TRUE(told);
    EXPECT_EQ(find_cached_d3dobject(u"CRATE.X"), second);

    second->SetName(u"box");
    EXPECT_EQ(find_cached_d3dobject(u"crate.x"), nullptr);
    EXPECT_EQ(find_cached_d3dobject(u"Box"), second);
}

TEST_F(ModelTest, TheWorldIsBaseThenScaleThenYThenXThenZThenTranslation)
{
    const auto object = files.load("Placement { 2;2;2;; 0;90;0;; 0;1;0;; } Frame { }");
    object->SetScale({1, 3, 1});
    object->SetRotation({D3DX_PI / 2, D3DX_PI / 2, D3DX_PI / 2});
    object->SetTranslation({100, 0, 0});
    object->Update(0);
    // (1,0,0) -> (0,1,-2) -> (0,3,-2) -> (-2,3,0) -> (-2,0,3) -> (0,-2,3)
    EXPECT_TRUE(
        vector_near(D3DXVec3TransformCoord({1, 0, 0}, object->root().combined), {100, -2, 3}));

    object->SetScale({5, 5, 5});
    object->SetWorldMatrix(D3DXMatrixTranslation(1, 2, 3));
    object->Update(0);
    EXPECT_EQ(object->root().combined, D3DXMatrixTranslation(1, 2, 3));
}

TEST_F(ModelTest, BlocksOfOursThatDoNotFitAreIgnored)
{
    const auto object = files.load(
        R"(
        template Short { <DC2BED6E-02A4-41C5-98E9-A38269DE0459> Vector scale; }
        template Liar { <46787183-A277-4CCB-B4FB-FA4ECA5676F6> STRING set; DWORD mode; DWORD count; }
        template Cut { <DC475F64-B932-4F21-95D2-9254B8D0157D> DWORD count; CHAR a; CHAR b; }
        Short { 2;2;2;; }
        Liar { "Slide"; 1; 4000000000; })" +
        std::string(skinned_triangle) +
        triangle("loose", materials(material("") + material("kept")) + "Cut { 2; 111; 107; }"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->base_matrix, D3DXMatrixIdentity());
    EXPECT_THAT(material_names(first_container(*object)), ElementsAre("ok", "kept"));

    object->SetAnimation(0.0, "Slide");
    object->Update(1.5);
    EXPECT_NEAR(object->root().Find("tip")->transform._41, 5, 1e-3) << "it looped";
}

TEST_F(ModelTest, MaterialsAreNamedByTheirTextureThenTheirObjectThenTheList)
{
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {triangle("m", materials(material("", "a#body.png") + material("", "#eye.png"))),
         {"body", "eye"}},
        {triangle("m", materials(material("skin", "a#body.png"))), {"skin"}},
        {material("top") + triangle("m", materials(material("") + "{ top }")), {"top", "top"}},
        {material("top") + triangle("", materials(material("own"))), {"top"}},
        {triangle("", materials(material("own"))), {""}},
        {triangle("m", R"(MeshMaterialName { 2; "face", "spare"; })" + materials(material("skin"))),
         {"face"}},
    };
    for (const auto& [body, names] : cases)
        EXPECT_EQ(material_names(first_container(*files.load(body))), names) << body;
}

TEST_F(ModelTest, SearchesGoThroughSiblingsBeforeChildren)
{
    const auto object =
        files.load("Frame a { Frame a_Hand { " + triangle("third", materials(material("FACE"))) +
                   " } }"
                   "Frame b { Frame b_hand { " +
                   triangle("second", materials(material("hair"))) + " } " +
                   triangle("first", materials(material("hair") + material("face"))) + " }");
    EXPECT_EQ(object->root().FindBySuffix("HAND")->name, "b_hand");
    EXPECT_EQ(object->root().FindBySuffix("left_hand"), nullptr);

    const MeshesWithMaterial faces = CollectMeshesByMaterialName(*object, "Face");
    ASSERT_EQ(faces.containers.size(), 2u);
    EXPECT_EQ(faces.containers[1]->name, "third");
    EXPECT_EQ(faces.material, 0);
}

TEST_F(ModelTest, AlphaScalesTheColoursThatTheMeshCameWith)
{
    const auto object = files.load(triangle("", "MeshVertexColors { 1; 0; 1;0;0;0.502;; }"));
    const auto copy = object->Duplicate();
    const D3DMeshContainer& container = first_container(*object);
    ApplyMeshAlpha(*object, 128);
    EXPECT_EQ(container.mesh().colors()[0], 0x40ff0000u);
    EXPECT_EQ(container.mesh().colors()[1], 0x80ffffffu);
    EXPECT_EQ(first_container(*copy).mesh().colors()[0], 0x80ff0000u);

    ApplyMeshAlpha(*object, 300);
    EXPECT_EQ(container.alpha(), 255);
    EXPECT_EQ(container.mesh().colors()[0], 0x80ff0000u);
}

class ModelDrawingTest : public GraphicsTest {
protected:
    model_files_t files;
};

TEST_F(ModelDrawingTest, DrawsEachMeshAtItsFrameWithItsTexture)
{
    files.add(u"mesh\\@green.png",
              EncodeImage(platform::Image(2, 2, 0xff00ff00), platform::ImageFileFormat::Png));
    const auto at = [](float x, float y, const std::string& mesh) {
        return "Frame { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, " + std::to_string(x) +
               "," + std::to_string(y) + ",0,1;; } " + mesh + " }";
    };
    const auto object = files.load(
        at(-0.5f, 0.5f, triangle("a", materials(material("", "C:\\art\\@green#leaf.png")))) +
        at(0.5f, 0.5f, triangle("b", materials(material("", "absent.png", "0;0;1")))) +
        at(0.5f, -0.5f, triangle("c", materials(material("", "@green.png"), 7))));
    object->Update(0);
    ASSERT_EQ(object->Render(), S_OK);

    EXPECT_EQ(pixel(16, 16), 0xff00ff00);
    EXPECT_EQ(pixel(48, 16), 0xff0000ff);
    EXPECT_EQ(pixel(48, 48), 0xff000000) << "its subset has no material";
    const D3DMeshMaterial& leaf = first_container(*object).materials[0];
    EXPECT_TRUE(leaf.marked);
    EXPECT_EQ(leaf.MatD3D.Ambient, D3DXCOLOR(0.5f, 0, 0, 1));
    EXPECT_EQ(leaf.texture, object->root().children[2]->containers[0]->materials[0].texture);
}

TEST_F(ModelDrawingTest, ARigidMeshSetsEachOfItsMaterialsInTurnEvenOneWithoutFaces)
{
    const auto object = files.load(triangle(
        "two", "MeshMaterialList { 2; 1; 0; " + material("used") +
                   material("spare", "", "0;0;1") + " }"));
    object->Update(0);
    ASSERT_EQ(object->Render(), S_OK);
    EXPECT_EQ(device().GetMaterial().Emissive, D3DXCOLOR(0, 0, 1, 1))
        << "the second material is set last, though no face uses it";
}

TEST_F(ModelDrawingTest, ASkinnedMeshIsPlacedOnceAndFades)
{
    const auto object = files.load(skinned_triangle);
    object->SetScale({0.5f, 0.5f, 0.5f});
    object->SetTranslation({0.5f, -0.5f, 0.5f});
    object->Update(0);
    object->Render();
    EXPECT_EQ(pixel(54, 32), 0xffff0000);

    clear();
    device().SetRenderState(D3DRS_ALPHABLENDENABLE, true);
    device().SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    ApplyMeshAlpha(*object, 64);
    object->Render();
    EXPECT_TRUE(colour_near(pixel(54, 32), 0xff400000));
}

TEST_F(ModelTest, TheEndOfTheDeviceEmptiesModelsThatAreStillHeld)
{
    std::shared_ptr<D3DObject> object;
    {
        const HeadlessGraphics graphics;
        object = files.load(skinned_triangle);
    }
    EXPECT_TRUE(object->root().containers.empty());
    EXPECT_EQ(find_cached_d3dobject(u"test.x"), nullptr);
    object->Update(1);
    EXPECT_EQ(object->Render(), S_OK);
}

} // namespace
