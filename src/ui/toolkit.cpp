#include "ui/toolkit.h"

#include "ui/balloon.h"
#include "ui/menu2/frame_resources.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/panels.h"

namespace ui {

void start_toolkit()
{
    menu2::LoadFrameResources();
}

void update_toolkit(double dt)
{
    menu2::CWidgets::Instance().Update(dt);
    ForEachBalloon([](CBalloon& balloon) { balloon.flags &= ~balloon_flag::drawn; });
}

void draw_toolkit()
{
    menu2::CWidgets::Instance().DrawAll();
    DrawBalloons();
}

void release_toolkit()
{
    menu2::CWidgets::Instance().Reset();
    menu2::ReleaseFrameResources();
    pellmar::widget::release_glyph_sets();
    pellmar::widget::frame_box_flag = false;
}

} // namespace ui
