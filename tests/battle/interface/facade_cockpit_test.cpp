#include "facade_rig.h"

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

} // namespace
} // namespace pellmar::Interface
