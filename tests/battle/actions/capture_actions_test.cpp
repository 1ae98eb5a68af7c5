#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/capture_actions.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/unit/hug.h"
#include "data/state/dungeon.h"
#include "data/valet/valets.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class CaptureTest : public ActionTest {
protected:
    CaptureTest()
    {
        world.files.add_table(u"btCapture", std::vector<info::captureinf_t>{{
                                                .id = row_id::fighter,
                                                .result_id = row_id::fighter,
                                                .attempt_limit = 3,
                                                .first_rate = 0.0f,
                                                .last_rate = 0.0f,
                                                .full_hp_factor = 1.0f,
                                                .pinch_factor = 1.0f,
                                                .auto_rate = 0.0f,
                                            }});
        system->floor_info.reference = stratum_ref_t{};
    }

    static info::skillinf_t capture_row()
    {
        info::skillinf_t row = effect_row(action_type::capture);
        row.hit_tested = true;
        return row;
    }

    /// One use of the capture row on `target`, whatever the hit test said.
    std::vector<std::u16string> capture(const unit_ptr& user, const unit_ptr& target,
                                        act::subject_t** subject = nullptr)
    {
        uses.push_back(std::make_unique<use_t>(user, capture_row()));
        use_t& use = *uses.back();
        use.target(target);
        use.action = make_action(use.args());
        act::subject_t& shown = use.subject(*target);
        shown.hits = 2;
        last_result = use.action->apply(shown, *use.targets[0]);
        if (subject)
            *subject = &shown;
        return log_lines(use.presentation);
    }

    std::vector<std::unique_ptr<use_t>> uses;
    bool last_result = false;
};

TEST_F(CaptureTest, TheAttemptLimitCapturesAndStartsTheCountAgain)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    EXPECT_EQ(capture(player, monster).size(), 2u); // Failed, and not in a pinch.
    EXPECT_FALSE(last_result);
    capture(player, monster);
    EXPECT_EQ(data::capture_attempts(row_id::fighter), 2);

    act::subject_t* subject = nullptr;
    capture(player, monster, &subject);
    EXPECT_TRUE(last_result);
    EXPECT_EQ(subject->capture_kind, capture_kind::new_kind);
    EXPECT_TRUE(data::valet_exists(row_id::fighter));
    EXPECT_EQ(data::capture_attempts(row_id::fighter), 0);
    ASSERT_EQ(data::dung2().capture_list.size(), 1u);
    EXPECT_EQ(data::dung2().capture_list[0].id, row_id::fighter);
}

TEST_F(CaptureTest, NothingIsCapturedBeforeTheFloorIsReadyOrFromTheFallen)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    system->floor_info.reference.reset();
    EXPECT_EQ(capture(player, monster).size(), 1u);
    EXPECT_EQ(data::capture_attempts(row_id::fighter), 0);

    system->floor_info.reference = stratum_ref_t{};
    monster->set_hp(0.9);
    EXPECT_TRUE(capture(player, monster).empty());
    EXPECT_EQ(data::capture_attempts(row_id::fighter), 0);
}

TEST_F(CaptureTest, OneUseRollsOnceForATarget)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    use_t use(player, capture_row());
    use.target(monster);
    EXPECT_EQ(use.run(), std::vector<bool>{false}); // The hit test and the effect ask alike.
    EXPECT_EQ(data::capture_attempts(row_id::fighter), 1);
}

TEST_F(CaptureTest, ACompanionIsAlwaysTakenBack)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    act::subject_t* subject = nullptr;
    capture(player, companion, &subject);
    EXPECT_TRUE(last_result);
    EXPECT_EQ(subject->capture_kind, capture_kind::taken_back);
    EXPECT_TRUE(subject->valet_return);
    EXPECT_TRUE(data::dung2().capture_list.empty());
}

TEST_F(CaptureTest, AKnockOutByTheCompanionsAttackCaptures)
{
    add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto monster = add_enemy({3, 3});
    const auto knock_out = [&](bool sure) {
        use_t use(companion, effect_row(action_type::attack));
        act::actor_state_t& target = use.target(monster);
        target.damage_taken = target.max_hp;
        monster->set_hp(0.0);
        auto action = make_auto_capture(use.args(), sure);
        act::subject_t& subject = use.subject(*monster);
        subject.hits = 2;
        const bool taken = action->apply(subject, target);
        return std::pair{taken, subject.capture_kind};
    };
    EXPECT_EQ(knock_out(false), (std::pair{false, 0}));
    EXPECT_EQ(knock_out(true), (std::pair{true, std::int32_t{capture_kind::by_knockout}}));
    EXPECT_TRUE(data::valet_exists(row_id::fighter));
    // The kind is known now: no second capture.
    EXPECT_EQ(knock_out(true), (std::pair{false, 0}));
}

TEST_F(CaptureTest, OneWonOverWhileClingingLetsGoOfWhomItHeld)
{
    add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto held = add_player({4, 2});
    const auto monster = add_enemy({3, 2});
    info::skillinf_t latch = effect_row(action_type::condition);
    latch.params[0] = condition_id::hold;
    latch.params[1] = latch.params[2] = latch.params[3] = duration_from_table;
    latch.reals[0] = latch.reals[1] = 1;
    latch.hit_tested = true;
    use_t hold(monster, latch);
    hold.target(held);
    ASSERT_EQ(hold.run(), std::vector<bool>{true});
    ASSERT_TRUE(held->has_condition(condition_id::hold));
    ASSERT_EQ(unit::hug_partner(*held), unit_ptr(monster));

    use_t use(companion, effect_row(action_type::attack));
    act::actor_state_t& target = use.target(monster);
    target.damage_taken = target.max_hp;
    monster->set_hp(0.0);
    auto action = make_auto_capture(use.args(), true);
    act::subject_t& subject = use.subject(*monster);
    subject.hits = 2;
    ASSERT_TRUE(action->apply(subject, target));
    // Nobody holds it any more: it may step away at once.
    EXPECT_FALSE(held->has_condition(condition_id::hold));
    EXPECT_EQ(unit::hug_partner(*held), nullptr);
}

TEST_F(CaptureTest, OnlyAGuestIsGivenALevel)
{
    const data::level_state_t level{.level = 3, .best_level = 3, .exp = 30};
    EXPECT_EQ(set_guest_level(row_id::guest, level), 1);
    EXPECT_EQ(data::valet_level(row_id::guest), 3);
    EXPECT_EQ(set_guest_level(row_id::fighter, level), -1);
    EXPECT_EQ(set_guest_level(0x7777, level), 0);
}

} // namespace
} // namespace pellmar::battle::logic::testing
