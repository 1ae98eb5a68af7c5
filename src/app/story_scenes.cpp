#include "app/story_scenes.h"

#include "adv/engine.h"
#include "battle/life_cycle.h"
#include "core/core_process.h"
#include "scene/effect_test.h"
#include "system/staff_roll.h"
#include "system/title_screen.h"

namespace {

/// A load or the title must show what a new process shows: no scene of the game left behind it
/// may stay on the stack, drawn under the story or answering for it.
class ending_scenes_t final : public story_scenes_t {
public:
    void end_all() override { EndStoryScenes(); }
};

} // namespace

void ConnectStoryScenes()
{
    static ending_scenes_t scenes;
    set_story_scenes(&scenes);
}

void EndStoryScenes()
{
    if (pellmar::process::stepping::battle_process.body())
        pellmar::battle::end_battle_scene();
    pellmar::process::immediate::camp_process_record.release();
    ostrand::ReleaseEffectTest();
    if (CTitleProcess* title = TitleProcess())
        title->end();
    if (CStaffProcess* roll = StaffRoll.process)
        roll->end();
}
