#include "adv/sprite/sprite.h"
#include "corex/files/file_names.h"
#include "device/graphics/application.h"
#include "scene/current_field.h"
#include "scene/field_object.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldObjectTest, WithoutARectangleItDrawsOverTheWholeBackBuffer)
{
    // A back buffer of another shape than the design screen's.
    const HeadlessGraphics graphics(200, 100);
    const support::sample_files_t sample;
    {
        ostrand::CFieldObj field;
        ASSERT_TRUE(field.Load(CreateFileName(file_row::mesh, u"map\\garden\\garden")));
        ISprite drawn_before;
        drawn_before.drawn = true;
        field.Render(nullptr, nullptr);
        EXPECT_FALSE(drawn_before.drawn) << "what the last frame drew is forgotten";
        const D3DVIEWPORT9& viewport = graphics.device().GetViewport();
        EXPECT_EQ(viewport.X, 0u);
        EXPECT_EQ(viewport.Y, 0u);
        EXPECT_EQ(viewport.Width, 200u);
        EXPECT_EQ(viewport.Height, 100u);
        EXPECT_FLOAT_EQ(CurrentFieldSettings.perspective.aspect, 2.0f);
        // Left flat and blended for what is drawn over it.
        const auto& device = graphics.device();
        for (const D3DRENDERSTATETYPE off :
             {D3DRS_ALPHATESTENABLE, D3DRS_FOGENABLE, D3DRS_LIGHTING, D3DRS_SPECULARENABLE,
              D3DRS_ZENABLE, D3DRS_ZWRITEENABLE})
            EXPECT_FALSE(device.GetRenderState(off)) << off;
        EXPECT_TRUE(device.GetRenderState(D3DRS_ALPHABLENDENABLE));
        EXPECT_EQ(device.GetRenderState(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
        EXPECT_EQ(device.GetRenderState(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA);
    }
    CurrentFieldSettings = FieldSettings();
}

} // namespace
