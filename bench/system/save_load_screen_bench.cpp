#include "adv/engine.h"
#include "corex/files/data_files.h"
#include "corex/files/save_file.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "support/corex/game_files.h"
#include "support/adv/story_rig.h"
#include "support/device/graphics_fixture.h"
#include "support/script/script_rig.h"
#include "system/menu_stack.h"
#include "system/save_load_menu.h"
#include "ui/menu2/widgets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::string_view tale = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) end
function _tale_loop_() return "c" end
)";

/// A save in every slot, each with a picture of a night sky and a caption. The failing step, or
/// null.
const char* fill_every_slot()
{
    SaveThumbnail picture;
    picture.width = 160;
    picture.height = 90;
    picture.pixels.assign(160 * 90, 0xFF26304F);
    // The suspend save goes first, so that the screen opens on a page of ten saves.
    for (int n = 0; n < save_slot::count; ++n) {
        const int slot = (n + save_slot::suspend) % save_slot::count;
        if (SaveGameState(u"The lanterns go out", "top", false, false, save_kind::main) != 0)
            return "no save point";
        if (slot == save_slot::suspend
                ? SaveGameState(u"Suspended", "top", true, true, save_kind::suspend) != 0
                : SaveGameData(save_command_of(slot), true) != 0)
            return "no save";
        if (WriteSlotPicture(&picture, slot, false, u"Granny Orla: Flames don't wander off.") != 0)
            return "no picture";
    }
    return nullptr;
}

/// The slots that the table, as the screen read it, holds no save for.
int count_empty_slots()
{
    int empty = 0;
    for (int slot = 0; slot < save_slot::count; ++slot)
        empty += SlotTable.slots[slot].valid ? 0 : 1;
    return empty;
}

/// Every slot holds a copy of one save whose body makes it unpack to almost the most that a save
/// may hold. The failing step, or null.
const char* fill_every_slot_with_a_large_save()
{
    if (SaveGameState(u"A long night", "top", false, false, save_kind::main) != 0)
        return "no save point";
    SaveImage large = MainSaveImage;
    large.body.resize(largest_save - (std::size_t{1} << 20));
    const std::u16string first = save_file_path(save_slot::file_number(0));
    if (!WriteSaveFile(first, large))
        return "no save";
    const bytes_t packed = *load_data_file(first);
    for (int slot = 1; slot < save_slot::count; ++slot)
        if (!SaveFile(save_file_path(save_slot::file_number(slot)), packed))
            return "no copy";
    return nullptr;
}

/// From the call to the screen standing on its first page, drawn once: the slot table read from
/// the 111 files that `fill` makes, the newest saves found, and the page's ten pictures and texts.
void time_load_screen(benchmark::State& state, const char* (*fill)())
{
    support::story_rig_t story; // a headless host and a machine of its own
    HeadlessGraphics graphics(1280, 720);
    support::sample_files_t sample;
    support::test_files_t files;
    support::script_rig_t lua;
    files.add(u"script\\tale.lua", tale);
    CallScript(u"tale", "top");
    if (const char* failed = fill()) {
        state.SkipWithError(failed);
        return;
    }

    for (auto _ : state) {
        SlotTable.loaded = false;
        const std::shared_ptr<save_load_menu_t> screen = make_load_menu(false, true);
        toplevel_menus.push_front(screen);
        menu2::CWidgets::Instance().DrawAll();
        const slot_entry_t* first = screen->entry(screen->current_page() * 10);
        if (!first || !first->has_data) {
            state.SkipWithError("the screen shows no saves");
            screen->close(false);
            break;
        }
        state.PauseTiming();
        screen->close(false);
        if (const int empty = count_empty_slots(); empty != 0) {
            static std::string message;
            message = std::to_string(empty) + " slots read back as empty";
            state.SkipWithError(message.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.SetLabel("at most 100 ms");
}

void open_load_screen(benchmark::State& state)
{
    time_load_screen(state, fill_every_slot);
}
BENCHMARK(open_load_screen)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The screen reads the headers of the saves, not their bodies.
void open_load_screen_of_large_saves(benchmark::State& state)
{
    time_load_screen(state, fill_every_slot_with_a_large_save);
}
BENCHMARK(open_load_screen_of_large_saves)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
