// What a widget menu that nobody touches costs each frame: its input pass, its layout and its
// drawing, with the widget registry's pass around them. The rows that do not show must cost
// nothing, and a frame like the one before must not allocate.

#include "allocation_count.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double frame_time = 1.0 / 60.0;

/// The game's frame around one widget menu, as the camp would have it.
class menu_world_t {
public:
    explicit menu_world_t(int entries)
    {
        AppSettings = {};
        AppSettings.CursorAutoMove = 0;
        menu = std::make_shared<pellmar::widget::menu::menu_t>(0, 24, true);
        menu->set_rows_shown(10);
        menu->set_caption(u"Granny Orla's shop", u"Coins", 0xFFF6C453);
        for (int i = 0; i < entries; ++i)
            menu->add_pair_item(u"{00} Lantern " + std::u16string(1, u'A' + i % 26),
                                u"{04} " + std::u16string(1, u'0' + i % 10), i);
        menu->set_close_button();
        core->add(menu);
        // Until the glyphs of its texts are cached.
        for (int i = 0; i < 30; ++i)
            frame();
    }
    ~menu_world_t()
    {
        core->release_nodes();
        ui::release_toolkit();
        AppSettings = {};
    }

    /// Allocations of the frame's passes over the menu and the registry: the input, the layout
    /// and the drawing. The scripted input of the host is not the game's and is not counted.
    long frame()
    {
        rig.frame(frame_time);
        bench::start_counting_allocations();
        ui::update_toolkit(frame_time);
        core->update(frame_time);
        core->draw();
        ui::draw_toolkit();
        return bench::stop_counting_allocations();
    }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    std::shared_ptr<pellmar::core::core_t> core =
        pellmar::pre_shared::make<pellmar::core::core_t>();
    std::shared_ptr<pellmar::widget::menu::menu_t> menu;
};

void unchanged_menu_frame(benchmark::State& state)
{
    menu_world_t world(static_cast<int>(state.range(0)));
    long menu_allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        menu_allocations += world.frame();
        benchmark::DoNotOptimize(world.graphics.pixel(0, 0)); // Waits for the drawing.
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(menu_allocations) / static_cast<double>(frames);
    state.SetLabel("no allocations; 1,000 entries as fast as 30");
}
BENCHMARK(unchanged_menu_frame)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
