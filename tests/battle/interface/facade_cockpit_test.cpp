#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "facade_rig.h"
#include "script/variables.h"

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;

class FacadeCockpit : public FacadeTest {
protected:
    void start(const node_ptr& command) { facade->driver_a()->push(command); }
};

TEST_F(FacadeCockpit, ALogLineIsLeftOutWhenItsSkipFlagIsSetByTheTimeItRuns)
{
    auto skip = std::make_shared<bool>(false);
    const node_ptr line = facade->log_unless(7, u"The capling hides.", {}, skip);
    *skip = true;
    start(line);
    EXPECT_TRUE(line->is_finished()) << "and the log was not asked";
}

TEST_F(FacadeCockpit, TimeStandsStillForAsLongAsTheHolderIsKept)
{
    token_t kept;
    start(facade->the_world([&](token_t holder) { kept = std::move(holder); }));
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(holder().is_frozen());
    EXPECT_FALSE(implement().freeze_holder.expired());

    start(facade->the_world({}));
    EXPECT_TRUE(holder().is_frozen()) << "a second stop shares the first";
    kept.reset();
    EXPECT_FALSE(holder().is_frozen());
    EXPECT_TRUE(implement().freeze_holder.expired());
}

TEST_F(FacadeCockpit, MarkerBitsAreTakenWhenTheCommandRuns)
{
    const node_ptr command = facade->update_markers(reveal::units | reveal::traps);
    EXPECT_EQ(implement().markers.reveal_flags, 0);
    start(command);
    EXPECT_EQ(implement().markers.reveal_flags, reveal::units | reveal::traps);
}


class FacadeMusic : public FacadeCockpit {
protected:
    FacadeMusic() { forget(); }
    ~FacadeMusic() override { forget(); }

    static void forget()
    {
        ScriptVarMap.clear();
        data::reset_game_data();
    }
};

TEST_F(FacadeMusic, TheMusicThatPlaysIsNotedAndResumedLater)
{
    ScriptVarMap.set_integer("MusicNo", 3);
    start(facade->music(music_request::stash));
    EXPECT_EQ(data::dungeon_state().music_no, 3);

    start(facade->music(music_request::stop));
    EXPECT_EQ(GetScriptVar("MusicNo"), 0);
    start(facade->music(music_request::resume));
    EXPECT_EQ(GetScriptVar("MusicNo"), 3);
}

TEST_F(FacadeMusic, WithNothingNotedResumingOnlyStops)
{
    start(facade->music(music_request::stash));
    ScriptVarMap.set_integer("MusicNo", 4);
    start(facade->music(music_request::resume));
    EXPECT_EQ(GetScriptVar("MusicNo"), 0);
}

} // namespace
} // namespace pellmar::Interface
