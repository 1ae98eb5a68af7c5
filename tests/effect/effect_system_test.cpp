#include "effect/effect_system.h"

#include "effect/particles/vertex_mgr.h"

#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

using support::probe_effect_t;
using testing::ElementsAre;

constexpr double tick = 1.0 / 60;

class EffectSystemTest : public testing::Test {
protected:
    support::effects_cleared_t cleared;
};

TEST_F(EffectSystemTest, ADelayRunsDownOnlyInMatchingTimeAndTheFirstUpdateHasNoTime)
{
    auto* waiting = new probe_effect_t(effect_layer::added, -1, -0.4);
    auto* masked = new probe_effect_t(effect_layer::added, -1, 0, RegisterMode::reuse,
                                      effect_class::second);
    EffectSystem.updateMask = effect_class::ordinary;
    for (int i = 0; i < 2; ++i)
        EffectUpdateAll(0.15);
    EXPECT_TRUE(waiting->updates.empty()); // -0.4 + 0.3 is still waiting
    EffectUpdateAll(0.15);
    EXPECT_THAT(waiting->updates, ElementsAre(0.0));
    EXPECT_THAT(waiting->times, ElementsAre(0.0));
    EffectUpdateAll(0.15);
    EXPECT_DOUBLE_EQ(waiting->times.back(), 0.15);

    // A masked effect is still updated, but its time stands still.
    EXPECT_THAT(masked->updates, ElementsAre(0.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(masked->time, 0.0);
}

TEST_F(EffectSystemTest, EffectsMadeDuringAnUpdateInheritItsVolumeAndClassAndWaitWhenAppended)
{
    auto* maker = new probe_effect_t(effect_layer::added, -1, 0, RegisterMode::reuse,
                                     effect_class::second);
    maker->volume = 50;
    probe_effect_t* child = nullptr;
    probe_effect_t* wild = nullptr;
    maker->onUpdate = [&](probe_effect_t&) {
        if (child)
            return;
        child = new probe_effect_t;
        wild = new probe_effect_t(effect_layer::added, -1, 0, RegisterMode::reuse, effect_class::all);
    };
    EffectUpdateAll(tick);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->updates.empty());
    EXPECT_EQ(child->volume, 50);
    EXPECT_EQ(child->updateMask, effect_class::second);
    EXPECT_EQ(wild->updateMask, effect_class::all);
    EXPECT_EQ(EffectSystem.currentVolume, 100);
    EXPECT_FALSE(EffectSystem.spawnClass2);
    EffectUpdateAll(tick);
    EXPECT_EQ(child->updates.size(), 1u);

    // So does what it makes as it ends.
    probe_effect_t* heir = nullptr;
    maker->life = 1;
    maker->onDelete = [&] { heir = new probe_effect_t; };
    EffectUpdateAll(tick);
    ASSERT_NE(heir, nullptr);
    EXPECT_EQ(heir->volume, 50);
    EXPECT_EQ(heir->updateMask, effect_class::second);
}

TEST_F(EffectSystemTest, TheSlotFreedLastIsReusedFirst)
{
    std::vector<probe_effect_t*> effects;
    for (int i = 0; i < 9; ++i)
        effects.push_back(new probe_effect_t);
    delete effects[3];
    delete effects[7];
    EXPECT_EQ((new probe_effect_t)->slot, 7);
    EXPECT_EQ((new probe_effect_t)->slot, 3);
    EXPECT_EQ((new probe_effect_t(effect_layer::blended, -1, 0, RegisterMode::by_group))->slot, 9);
    EXPECT_EQ(live_effect_count(), 10);
    EXPECT_EQ(EffectSystem.liveCount[effect_layer::added], 9);
}

TEST_F(EffectSystemTest, AKeptEffectThatEndsLosesItsSlotButLives)
{
    bool deleted = false;
    auto* effect = new probe_effect_t(effect_layer::added, 1);
    effect->onDelete = [&] { deleted = true; };
    std::unique_ptr<CEffect> owner = KeepEffect(effect);
    EffectUpdateAll(tick);
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(effect->registered);
    EXPECT_TRUE(effect->started);
    EXPECT_EQ(live_effect_count(), 0);
    owner.reset();
    EXPECT_TRUE(deleted);
}

TEST_F(EffectSystemTest, ClearingInMidFlightDeletesAllButKeptEffectsWhichItOnlyUnregisters)
{
    auto* kept = new probe_effect_t;
    std::unique_ptr<CEffect> owner = KeepEffect(kept);
    // A destructor that makes and deletes effects while the table is being cleared.
    auto* parent = new probe_effect_t;
    auto* sibling = new probe_effect_t;
    parent->onDelete = [sibling] {
        delete sibling;
        new probe_effect_t(effect_layer::blended, -1, 0, RegisterMode::append);
        new probe_effect_t;
        CVertexMgr::AddPrimitive(std::make_unique<CBillboard>());
    };
    for (int i = 0; i < 3; ++i)
        EffectUpdateAll(tick);
    EffectSystem.currentVolume = 30;
    EffectClearAll();
    EXPECT_TRUE(EffectSystem.slots.empty());
    EXPECT_EQ(live_effect_count(), 0);
    EXPECT_TRUE(CVertexMgr::Particles(effect_layer::added).empty());
    EXPECT_EQ(EffectSystem.currentVolume, 100);
    EXPECT_FALSE(kept->registered);
    EffectUpdateAll(tick);
    EXPECT_EQ(kept->updates.size(), 3u);
    owner.reset(); // the owner can still delete what it keeps
}

TEST_F(EffectSystemTest, AnEffectThatDeletesAnotherDuringTheWalkIsSafe)
{
    auto* victim = new probe_effect_t;
    auto* killer = new probe_effect_t;
    (void)killer;
    std::swap(EffectSystem.slots[victim->slot], EffectSystem.slots[killer->slot]);
    std::swap(victim->slot, killer->slot);
    killer->onUpdate = [&victim](probe_effect_t&) {
        delete victim;
        victim = nullptr;
    };
    EffectUpdateAll(tick);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(live_effect_count(), 1);
}

TEST_F(EffectSystemTest, GroupsAreDrawnInTheirOrderWithGroupThreeUnderTwoAndFive)
{
    std::string trace;
    const auto add = [&](int group, char name) {
        auto* effect = new probe_effect_t(group);
        effect->name = name;
        effect->trace = &trace;
    };
    add(effect_layer::on_ground, 'g');
    add(effect_layer::blended_and_added, 't');
    add(effect_layer::added_on_ground, 'a');
    add(effect_layer::screen, 's');
    auto* late = new probe_effect_t(effect_layer::added, -1, -1);
    late->trace = &trace;
    EffectUpdateAll(tick);

    const std::vector<std::pair<int, std::string>> cases = {
        {effect_layer::on_ground, "gg"},        {effect_layer::blended, "t"},
        {effect_layer::blended_and_added, "t"}, {effect_layer::added_on_ground, "aa"},
        {effect_layer::added, "t"},             {effect_layer::screen, "s"},
        {effect_layer::subtracted, ""},
    };
    for (const auto& [group, drawn] : cases) {
        trace.clear();
        EffectDrawLayer(group);
        EXPECT_EQ(trace, drawn) << group;
    }
}

TEST_F(EffectSystemTest, AnEffectIsDrawnOnlyOnceStartedAndInTheClassesAskedFor)
{
    auto* effect = new probe_effect_t(effect_layer::screen);
    EffectDrawLayer(effect_layer::screen);
    EXPECT_EQ(effect->draws, 0);
    EffectUpdateAll(tick);
    EffectDrawLayer(effect_layer::screen, effect_class::second);
    EXPECT_EQ(effect->draws, 0);
    EffectDrawLayer(effect_layer::screen);
    EXPECT_EQ(effect->draws, 1);
}

TEST_F(EffectSystemTest, AnUnregisteredEffectWaitsForItsRequester)
{
    auto* effect = new probe_effect_t(effect_layer::added, -1, 0, RegisterMode::none);
    EffectUpdateAll(tick);
    EXPECT_TRUE(effect->updates.empty());
    LaunchEffect(effect);
    EffectUpdateAll(tick);
    EXPECT_EQ(effect->updates.size(), 1u);
    LaunchEffect(nullptr);
    EXPECT_EQ(KeepEffect(nullptr), nullptr);
}

} // namespace
