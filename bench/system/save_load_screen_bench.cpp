#include "adv/engine.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/script/script_rig.h"
#include "system/menu_stack.h"
#include "system/save_load_menu.h"
#include "ui/menu2/widgets.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::string_view tale = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) end
function _tale_loop_() return "c" end
)";

/// A save in every slot, each with a picture of a night sky and a caption.
bool fill_every_slot()
{
    SaveThumbnail picture;
    picture.width = 160;
    picture.height = 90;
    picture.pixels.assign(160 * 90, 0xFF26304F);
    for (int slot = 0; slot < save_slot::count; ++slot) {
        if (SaveGameState(u"The lanterns go out", "top", false, false, save_kind::main) != 0 ||
            SaveGameData(save_command_of(slot), true) != 0 ||
            WriteSlotPicture(&picture, slot, false, u"Granny Orla: Flames don't just wander off.") != 0)
            return false;
    }
    return true;
}

/// From the call to the screen standing on its first page, drawn once: the slot table read from
/// the 111 files, the newest saves found, and the page's ten pictures and texts.
void open_load_screen(benchmark::State& state)
{
    support::virtual_machine_t machine;
    HeadlessGraphics graphics(1280, 720);
    support::sample_files_t sample;
    support::test_files_t files;
    support::script_rig_t lua;
    files.add(u"script\\tale.lua", tale);
    CallScript(u"tale", "top");
    if (!fill_every_slot())
        state.SkipWithError("the slots could not be filled");

    for (auto _ : state) {
        SlotTable.loaded = false;
        const std::shared_ptr<save_load_menu_t> screen = make_load_menu(false, true);
        toplevel_menus.push_front(screen);
        menu2::CWidgets::Instance().DrawAll();
        if (!screen->entry(0) || !screen->entry(0)->has_data)
            state.SkipWithError("the screen shows no saves");
        state.PauseTiming();
        screen->close(false);
        state.ResumeTiming();
    }
    state.SetLabel("at most 100 ms");
}
BENCHMARK(open_load_screen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
