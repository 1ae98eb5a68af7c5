// A camp visit as a process: what keeps running beneath it, and a visit that replaces another.

#include "adv/engine.h"
#include "camp/system.h"
#include "core/core_process.h"
#include "core/process.h"
#include "data/query/data_io.h"
#include "support/camp/camp_rig.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

/// A process beneath the camp that counts its updates, and notes how it stood during them.
class beneath_t final : public CProcess {
public:
    explicit beneath_t(std::string_view name) : CProcess(name) {}
    int update(double dt) override
    {
        ++updates;
        seconds += dt;
        on_top_while_updating = is_top();
        if (CProcess* camp = CProcess::Find(process_name::camp))
            camp_held_while_updating = !camp->update_enabled;
        nested_while_updating = AdvEngineState.nested_update_counter;
        return 1;
    }
    int draw() override { return 1; }

    int updates = 0;
    double seconds = 0.0;
    bool on_top_while_updating = false;
    bool camp_held_while_updating = false;
    std::int32_t nested_while_updating = 0;
};

class CampVisit : public testing::Test {
protected:
    ~CampVisit() override
    {
        process::immediate::camp_process_record.release();
        if (beneath)
            beneath->Release();
    }

    void open(bool scripted, bool with_script)
    {
        auto facility = std::make_shared<support::test_facility_t>();
        facility->scripted = scripted;
        facility->with_script_process = with_script;
        ASSERT_EQ(start_session(std::make_shared<camp_io_t>(), facility), process::started);
        facility_ = facility;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            rig.input.frame();
            ProcessStack::update(1.0 / 60.0);
        }
    }

    support::camp_rig_t rig;
    beneath_t* beneath = nullptr;
    std::weak_ptr<support::test_facility_t> facility_;
};

TEST_F(CampVisit, AScriptThatKeepsRunningIsUpdatedAsIfOnTopWhileTheCampStaysOnTop)
{
    beneath = new beneath_t(process_name::script);
    open(true, true);
    frames(3);
    EXPECT_EQ(beneath->updates, 3);
    EXPECT_NEAR(beneath->seconds, 3.0 / 60.0, 1e-9);
    EXPECT_TRUE(beneath->on_top_while_updating);
    EXPECT_TRUE(beneath->camp_held_while_updating);
    EXPECT_EQ(beneath->nested_while_updating, 1) << "the script's update is told nested";
    EXPECT_EQ(AdvEngineState.nested_update_counter, 0);
    EXPECT_EQ(ProcessStack::top_name(), process_name::camp);
    EXPECT_TRUE(CProcess::Find(process_name::camp)->update_enabled);
}

TEST_F(CampVisit, WhatRunsBeneathFollowsTheFacilitysFlags)
{
    struct case_t {
        std::string_view process;
        bool scripted;
        bool with_script;
        bool updated;
    };
    const case_t cases[] = {
        {process_name::battle, false, false, true}, // Opened from a battle.
        {process_name::battle, true, false, false}, // A script waits for the result.
        {process_name::script, false, false, false},
        {process_name::script, true, true, true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << c.process << " " << c.scripted << c.with_script);
        beneath = new beneath_t(c.process);
        open(c.scripted, c.with_script);
        frames(2);
        EXPECT_EQ(beneath->updates > 0, c.updated);
        process::immediate::camp_process_record.release();
        beneath->Release();
        beneath = nullptr;
    }
}

TEST_F(CampVisit, AnAdvancerEndsWhenItsProcessHasLeft)
{
    beneath = new beneath_t(process_name::battle);
    open(false, false);
    frames(1);
    const auto system = current_camp_system.lock();
    ASSERT_TRUE(system);
    const std::size_t nodes = system->suiciders.size();
    beneath->Release();
    beneath = nullptr;
    frames(1);
    EXPECT_EQ(system->suiciders.size(), nodes - 1);
}

TEST_F(CampVisit, ANewVisitReplacesTheRunningOne)
{
    open(true, false);
    const std::weak_ptr<system_t> first = current_camp_system;
    const auto first_facility = facility_;
    open(true, false);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(first_facility.expired());
    EXPECT_FALSE(current_camp_system.expired());
    EXPECT_EQ(facility_.lock()->opened, 1);
}

TEST_F(CampVisit, TheVisitEndsWithItsLastMenu)
{
    open(true, false);
    frames(1);
    ASSERT_NE(process::immediate::camp_process_record.body(), nullptr);
    inputter::state_t state;
    state.pending = true;
    ASSERT_FALSE(facility_.lock()->first.expired());
    facility_.lock()->first.lock()->cancel(state, false);
    ProcessStack::draw();
    EXPECT_EQ(process::immediate::camp_process_record.body(), nullptr);
    EXPECT_TRUE(current_camp_system.expired());
}

} // namespace
} // namespace pellmar::camp
