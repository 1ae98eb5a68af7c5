#include "field/field_settings.h"
#include "field/subset.h"
#include "field/text/material_text.h"
#include "support/corex/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldText, ReadsKeywordsInAnyCaseWithTheirOptionalArguments)
{
    FieldSettings field;
    ASSERT_TRUE(field.LoadText(R"(// a comment
        @BG_COLOR 300, 20, 30  @bg_form landscape -2  @camera_axis 350 10
        @perspective 45 1 500  @glare  @shadowmap .5  @light 255 0 0 90 0
        @title name 1 2 3 4 5 6 7 8 9 10 11 dropped  @fog 1 2 3 4 5)"));
    EXPECT_EQ(field.background.color, 0xFF2C141E);
    EXPECT_EQ(field.background.ground_height, -2);
    EXPECT_NEAR(field.camera_max.axis, D3DXToRadian(370), 1e-5);
    EXPECT_FLOAT_EQ(field.perspective.aspect, 1280.0f / 720);
    EXPECT_EQ(field.glare.directions, 4);
    EXPECT_EQ(field.shadow_map.shade, 0.5f);
    EXPECT_EQ(field.shadow_map.bias, 0.01f);
    EXPECT_NEAR(field.lights[0].Direction.z, 1, 1e-6);
    EXPECT_FLOAT_EQ(field.lights[0].Ambient.r, 0.1f);
    EXPECT_TRUE(field.light_enabled[0] && field.fog.enabled);
    EXPECT_TRUE(field.LoadText("@camera_axis 1e30 0"));
    EXPECT_TRUE(field.LoadText("@camera_axis 1e12 9.99999e11")) << "where a turn moves nothing";
    EXPECT_GE(field.camera_max.axis, field.camera_min.axis);

    // The end is raised a turn at a time in single precision, each sum rounded.
    struct axis_case {
        const char* text;
        float maximum;
    };
    for (const auto& [text, maximum] : {axis_case{"@camera_axis 0 -1000", 1.3962640762329102f},
                                        axis_case{"@camera_axis 350 -1000", 7.679449558258057f},
                                        axis_case{"@camera_axis 10 20", D3DXToRadian(20)}}) {
        ASSERT_TRUE(field.LoadText(text)) << text;
        EXPECT_EQ(field.camera_max.axis, maximum) << text;
    }
}

TEST(FieldText, AMistakeIsNamedAndWhatCameBeforeIsKept)
{
    constexpr std::pair<const char*, const char*> mistakes[] = {
        {"@texture", "拡張データの記述が間違ってます。@texture"},
        {"@fog 1", "フォグの指定が間違ってます。null"},
        {"@glare bright", "グレアの指定が間違ってます。bright"},
        {"@shadowmap soft", "拡張データの記述が間違ってます。soft"},
        {"@camera_axis 1e300 0", "カメラ方角範囲の指定が間違ってます。1e300"},
    };
    for (const auto& [text, complaint] : mistakes) {
        const support::log_capture_t log;
        FieldSettings field;
        EXPECT_FALSE(field.LoadText(std::string("@specular\n") + text));
        EXPECT_TRUE(field.specular);
        EXPECT_TRUE(log.contains(complaint) && log.contains("line(2)")) << log.text();
    }
}

TEST(MaterialText, BlocksCollectTheirProperties)
{
    using Kind = XFileExtendEntry::Kind;
    CXFileExtend text;
    ASSERT_TRUE(text.LoadText(R"(@material Pond @water .1 0 @zbias 20 @layer 15 @caster 0
                                 @material pond @blend add
                                 @texture leaf.png @trans 3 51 @cull ccw_cw)"));
    const SCommonMaterialExtend& pond = text.Find(Kind::material, "POND")->settings;
    EXPECT_EQ(pond.flags, MaterialFlags::opaque | MaterialFlags::water | MaterialFlags::receiver);
    EXPECT_EQ(pond.blend, MaterialBlend::copy);
    EXPECT_EQ(pond.z_bias, 16);
    EXPECT_FLOAT_EQ(text.Find(Kind::texture, "leaf.png")->settings.trans_minimum_alpha, 0.2f);
    EXPECT_EQ(text.Find(Kind::material, "leaf.png"), nullptr);

    for (const char* mistake :
         {"@blend add", "@material", "@material a @layer 16", "@material a @blend flat",
          "@material a @anime -1 1", "@material a @anime 2000000000 1", "@material a @fog"})
        EXPECT_FALSE(CXFileExtend().LoadText(mistake)) << mistake;
}

TEST(MaterialText, AnimationFramesCountOnFromTheFirstName)
{
    EXPECT_EQ(AnimationFrameName(u"water07.png", 3), u"water10.png");
    EXPECT_EQ(AnimationFrameName(u"sea.png", 0), u"sea0.png");
    EXPECT_EQ(AnimationFrameName(u"%s%n9.png", 1), u"%s%n10.png");
}

TEST(FieldCameraTest, SmoothingClosesAPartOfTheDistanceEachFrame)
{
    FieldSettings field;
    FieldCamera target = field.camera;
    target.position.x = 100;
    target.zoom = 10;
    field.camera_speed.position.x = 3;
    EXPECT_TRUE(field.SmoothCamera(target, 1.0 / 60));
    EXPECT_TRUE(field.SmoothCamera(target, 0));
    EXPECT_EQ(field.camera.position.x, 25);
    EXPECT_EQ(field.camera.zoom, 10);
    EXPECT_FALSE(field.SmoothCamera(target, 1, 0));
    EXPECT_NEAR((FieldCamera{{}, D3DX_PI / 2, 0, 10}.EyePosition().x), -10, 1e-5);
}

} // namespace
