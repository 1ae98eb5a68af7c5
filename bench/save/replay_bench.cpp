#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "script/binder.h"
#include "script/lua_script.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/script/script_rig.h"

#include <benchmark/benchmark.h>

namespace {

/// A story of one page a loop, each with its text.
constexpr std::string_view pages = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) shown = 0 end
function _tale_loop_()
    shown = shown + 1
    _text("Page " .. shown .. ": the fireflies drift down into the dark, and the friends follow.")
    _page(shown, false, 0)
    return "c"
end
)";

/// From the call to the loaded game standing on its page: the variables, the game data, the
/// restart and the silent replay of 1,000 pages.
void load_1000_pages(benchmark::State& state)
{
    support::story_rig_t story;
    support::test_files_t files;
    support::script_rig_t lua;
    script_environment.stage = &AdvEngine::Instance();
    script::Binder bind(GetScriptState());
    bind("_text", [](std::u16string_view text) { AdvCmd_text(text); });
    bind("_page", [](int page, bool mark, double wait) { AdvCmd_page(page, mark, wait); });
    files.add(u"script\\tale.lua", pages);
    CallScript(u"tale", "top");
    SaveGameState(u"A long night", "top", false, false, save_kind::main);
    SavePointState.pageCount = 1000;
    if (SaveGameData(40401, true) != 0)
        state.SkipWithError("no save");

    for (auto _ : state) {
        if (LoadGameData(false, 40201, false) != 0)
            state.SkipWithError("no load");
        if (SavePointState.pageCount != 1000)
            state.SkipWithError("the replay stopped short");
    }
    script_environment.stage = nullptr;
    state.SetLabel("at most 100 ms");
}
BENCHMARK(load_1000_pages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
