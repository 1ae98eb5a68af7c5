// What a grid menu costs in a frame in which nothing about it changes: the registry's update and
// draw, the pixels included. A menu draws only the rows in view, so a long list should cost what a
// short one does, and a frame that changes nothing should allocate nothing.

#include "allocation_count.h"
#include "corex/app_settings.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrame = 1.0 / 60.0;

/// Of the same length in every row, so that the two lists draw as many glyphs.
std::u16string entry_text(int row)
{
    std::u16string text = u"Entry 0000";
    for (std::size_t digit = text.size(); row > 0; row /= 10)
        text[--digit] = static_cast<char16_t>(u'0' + row % 10);
    return text;
}

/// Two columns of `rows` entries each, twenty rows of which show, scrolled to the middle.
std::shared_ptr<menu2::CMenu2> make_menu(int rows)
{
    auto menu = std::make_shared<menu2::CMenu2>(D3DXVECTOR2(400, 100), D3DXVECTOR2(480, 480));
    menu->SetColumnCount(2);
    menu->SetWrap(false, true);
    for (int column = 0; column < 2; ++column) {
        const menu2::CMenu2::BuildColumnScope building(*menu, column);
        for (int row = 0; row < rows; ++row)
            menu->Append(menu2::CMenu2Item(column ? menu2::item_flag::right : 0u,
                                           entry_text(row), row));
    }
    menu->SetCursorAt(1, rows / 2);
    return menu;
}

/// The machine of a frame: its clock, its input and its screen.
struct Machine {
    Machine()
    {
        AppSettings = {};
        AppSettings.ScreenWidth = kWidth;
        AppSettings.ScreenHeight = kHeight;
        menu2::CWidgets::Instance().Reset();
    }
    ~Machine() { menu2::CWidgets::Instance().Reset(); }

    /// Input is read, the menus take it and draw, and the pixels are filled.
    void frame()
    {
        clock.advance(kFrame);
        input.frame(kFrame);
        menu2::CWidgets::Instance().Update(kFrame);
        menu2::CWidgets::Instance().DrawAll();
        glFinish();
    }

    support::virtual_machine_t clock;
    platform::HeadlessHost host;
    HeadlessGraphics graphics{kWidth, kHeight};
    support::input_rig_t input{host};
};

void BM_UnchangedGridMenuFrame(benchmark::State& state)
{
    Machine machine;
    const auto menu = make_menu(static_cast<int>(state.range(0)));
    long items_drawn = 0;
    menu->draw_item = [&](const menu2::CMenu2& drawn, const menu2::CMenu2Item::SDrawParam& param) {
        ++items_drawn;
        menu2::CMenu2Item::CDefaultDraw{}(drawn, param);
    };
    // The pointer rests on the menu, as a player's would.
    machine.host.move_pointer({640, 300});
    for (int settle = 0; settle < 10; ++settle) // layout, glyphs and buffers once
        machine.frame();

    items_drawn = 0;
    bench::start_counting_allocations();
    for (auto _ : state)
        machine.frame();
    const long allocations = bench::stop_counting_allocations();

    const auto per_frame = [&](double count) {
        return count / static_cast<double>(state.iterations());
    };
    state.counters["allocs_per_frame"] = per_frame(static_cast<double>(allocations));
    state.counters["items_per_frame"] = per_frame(static_cast<double>(items_drawn));
    state.SetLabel("no allocation; 1000 entries as fast as 30");
}

BENCHMARK(BM_UnchangedGridMenuFrame)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// What moving the cursor costs: the layout, the cursor box and a scroll now and then.
void BM_GridMenuCursorMove(benchmark::State& state)
{
    Machine machine;
    const auto menu = make_menu(static_cast<int>(state.range(0)));
    for (int settle = 0; settle < 10; ++settle)
        machine.frame();

    for (auto _ : state) {
        menu->ProcessInput(menu2::Input_ID::down, false, true);
        machine.frame();
    }
    state.SetLabel("1000 entries as fast as 30");
}

BENCHMARK(BM_GridMenuCursorMove)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
