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
        field.Render(nullptr, nullptr);
        const D3DVIEWPORT9& viewport = graphics.device().GetViewport();
        EXPECT_EQ(viewport.X, 0u);
        EXPECT_EQ(viewport.Y, 0u);
        EXPECT_EQ(viewport.Width, 200u);
        EXPECT_EQ(viewport.Height, 100u);
        EXPECT_FLOAT_EQ(CurrentFieldSettings.perspective.aspect, 2.0f);
    }
    CurrentFieldSettings = FieldSettings();
}

} // namespace
