#include "device/graphics/texture.h"
#include "puppet/pieces.h"
#include "support/device/graphics_fixture.h"
#include "support/device/model_files.h"

#include <gtest/gtest.h>

namespace pellmar::puppet {
namespace {

/// A square whose first material shows "face.png" and whose second "cloth.png".
constexpr std::string_view face_mesh = R"(
Frame head { Mesh {
  4; -1;0;-1;, -1;0;1;, 1;0;1;, 1;0;-1;;
  2; 3;0,1,2;, 3;0,2,3;;
  MeshTextureCoords { 4; 0;1;, 0;0;, 1;0;, 1;1;; }
  MeshMaterialList { 2; 2; 0,1;;
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "face.png"; } }
    Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { "cloth.png"; } } }
} })";

class PuppetFace : public GraphicsTest {
protected:
    PuppetFace()
    {
        for (const char16_t* name : {u"mesh\\face.png", u"mesh\\cloth.png", u"mesh\\faces\\smile.png",
                                     u"mesh\\faces\\blink1.png", u"mesh\\faces\\blink2.dds"})
            files.add(name, platform::EncodeImage(platform::Image(2, 2, 0xFF808080),
                                                  platform::ImageFileFormat::Png));
        model = files.load(face_mesh);
        table.material = "FACE.png";
        auto blink = std::make_shared<face_anime_t>();
        blink->names = {u"blink1", u"missing", u"blink2.dds"};
        blink->frames = {{0.5, 0}, {0.1, 2}, {0.1, 2}, {-1, 0}, {0.2, 1}};
        auto same = std::make_shared<face_anime_t>();
        same->names = {u"smile"};
        same->frames = {{0.5, 0}, {0.5, 0}};
        table.faces = {{u"smile", nullptr}, {}, {{}, blink}, {{}, same}};
    }

    const std::shared_ptr<D3DTexture>& slot() const
    {
        return support::first_container(*model).materials[0].texture;
    }

    support::model_files_t files;
    std::shared_ptr<D3DObject> model;
    face_table_t table;
};

TEST_F(PuppetFace, TheUsualFaceIsTriedFirstAndFallsBackToTheModelsOwnTexture)
{
    ASSERT_NE(model, nullptr);
    const std::shared_ptr<D3DTexture> own = slot();
    auto fallbacks = std::make_shared<face_fallbacks_t>(face_fallbacks_t{{1, {1, 0}}});
    implement_t::face_t face(u"faces", table, model, fallbacks);
    ASSERT_TRUE(face.found());
    EXPECT_EQ(face.current(), usual_face); // There is no face 5: the model keeps its own.
    EXPECT_EQ(slot(), own);

    face.set_face({0, false});
    EXPECT_NE(slot(), own);
    EXPECT_EQ(face.select_face(0), 0);
    face.set_face({1, false}); // No picture: its fallbacks give face 0 again.
    EXPECT_EQ(face.current(), 0);
    EXPECT_EQ(support::first_container(*model).materials[1].texture->path().ends_with(u"cloth.png"),
              true);
}

TEST_F(PuppetFace, ARunOfPicturesStepsAFrameAtATime)
{
    implement_t::face_t face(u"faces", table, model, nullptr);
    face.set_face({2, false});
    ASSERT_TRUE(face.running());
    const std::shared_ptr<D3DTexture> first = slot();
    face.advance(0.4);
    EXPECT_EQ(slot(), first);
    face.advance(10); // However long the step, one frame on, and that frame's time is up.
    const std::shared_ptr<D3DTexture> second = slot();
    EXPECT_NE(second, first);
    face.advance(0.01);
    EXPECT_EQ(slot(), first);
    face.advance(0.3);
    EXPECT_EQ(slot(), first);
    face.advance(0.2);
    EXPECT_EQ(slot(), second);
    // Its two frames of one picture, and the one whose picture did not load, became one of 0.4 s.
    face.advance(0.35);
    EXPECT_EQ(slot(), second);
    face.advance(0.1);
    EXPECT_EQ(slot(), first);

    face.set_face({3, false}); // Every frame of one picture: it stands still.
    EXPECT_FALSE(face.running());
    resource_list_t kept;
    face.collect_face_textures(kept);
    EXPECT_EQ(kept.size(), 4u);
}

TEST_F(PuppetFace, AModelWithoutTheMaterialHasNoFaces)
{
    table.material = "hair.png";
    implement_t::face_t face(u"faces", table, model, nullptr);
    EXPECT_FALSE(face.found());
}

TEST_F(PuppetFace, TheMaterialIsFoundByItsFileNameEvenWhenThatPictureIsMissing)
{
    std::string mesh(face_mesh);
    mesh.replace(mesh.find("face.png"), 8, "bare.png");
    const std::shared_ptr<D3DObject> bare = files.load(mesh, u"mesh\\bare.x");
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(support::first_container(*bare).materials[0].texture, nullptr);
    table.material = "Bare.PNG";
    implement_t::face_t face(u"faces", table, bare, nullptr);
    ASSERT_TRUE(face.found());
    face.set_face({0, false});
    const std::shared_ptr<D3DTexture>& shown = support::first_container(*bare).materials[0].texture;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->path().ends_with(u"smile.png"));
}

} // namespace
} // namespace pellmar::puppet
