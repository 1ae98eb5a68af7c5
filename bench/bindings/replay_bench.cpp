// Loading a story saved a thousand pages after its save point: the replay runs the script
// silently up to the page that was shown.

#include "adv/engine.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "bindings/script_interface.h"
#include "script/lua_script.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/platform/project_folders.h"
#include "support/script/script_rig.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view long_story = R"(
_include("library")
local labels = script("long")
function labels.top()
    _save("A long way", "top", false)
    for page = 1, 1100 do
        if page % 100 == 0 then
            SetVar("Way", choose("on", "back"))
        end
        say("Ada", "Page " .. page .. ", and {more/reading} [f6c453]to come[].")
    end
end
)";

std::string library_source()
{
    std::ifstream file(support::source_folder() / "sample/script/library.lua");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ReplayAThousandPages(benchmark::State& state)
{
    support::story_rig_t story;
    support::test_files_t files;
    files.add(u"script\\library.lua", library_source());
    files.add(u"script\\long.lua", long_story);
    support::script_rig_t lua{RegisterScriptInterface};
    script_environment.stage = &AdvEngine::Instance();
    const SavePointResume resume{u"long", "top", u"", 1000, std::vector<SavePointPick>(10, {1, 1})};
    for (auto _ : state) {
        ShutdownAdvEngine();
        if (!ReplayToSavePoint(resume) ||
            MessageWindowRecords.window().text.find(u"Page 1000,") != 0) {
            state.SkipWithError("the replay did not reach the saved page");
            break;
        }
    }
    script_environment.stage = nullptr;
    state.SetLabel("at most 100 ms");
}

BENCHMARK(ReplayAThousandPages)->Unit(benchmark::kMillisecond);

} // namespace
