#include "actor_rig.h"
#include "battle/act/footer_value.h"
#include "battle/interface/decoration/auras.h"
#include "battle/interface/decoration/footer.h"
#include "battle/interface/decoration/icons.h"
#include "battle/interface/decoration/speech.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/screen_flash.h"
#include "battle/interface/launch/thrown.h"
#include "corex/app_settings.h"
#include "effect/effect.h"
#include "effect/effect_system.h"
#include "ui/widget/font_text.h"
#include "ui/widget/images.h"

#include <cmath>
#include <limits>

namespace pellmar::Interface {
namespace {

using testing::ActorTest;
using testing::frame;

constexpr float nan_value = std::numeric_limits<float>::quiet_NaN();
/// The catalogue number of the resident aura's effect in these tests: one that enters the effect
/// manager as it is made, and lasts.
constexpr std::int32_t lasting_effect = 348;

std::vector<singlyinf_t> aura_rows()
{
    singlyinf_t twinkle;
    twinkle.id = 38;
    twinkle.effect = lasting_effect;
    twinkle.offset_y = nan_value;
    twinkle.scale = 1.0f;
    twinkle.height_factor = nan_value;
    twinkle.scale_factor = 1.0f;
    return {twinkle};
}

class DecoDecor : public ActorTest {
protected:
    static constexpr std::int32_t glowing_look = 6; ///< Smokes and twinkles of itself.

    DecoDecor()
    {
        files.add_table<singlyinf_t>(u"btSingly", aura_rows());
        auto rows = looks();
        actorinf_t glowing = rows.front();
        glowing.id = glowing_look;
        glowing.flags = actorinf_t::smokes | actorinf_t::twinkles;
        rows.push_back(glowing);
        files.add_table<actorinf_t>(u"btActor", rows);
    }
    ~DecoDecor() override
    {
        facade.reset();
        stage->release_nodes();
        EffectClearAll();
        AppSettings.BtlTextVisible = 1;
    }

    std::shared_ptr<actor_t> add_kind(UNIT_ID id, marker_kind_t kind,
                                      std::int32_t look = testing::plain_look)
    {
        unit_actor_init_t init = unit(id, look);
        init.kind = kind;
        return add(init);
    }

    /// What a frame's draw does to the footers before they draw.
    static void prepare(footer_t& footer)
    {
        static_cast<draw::node_t&>(footer).prepare(draw::context_t());
    }

    static std::shared_ptr<const aura_i> aura_of(const actor_t& actor, std::int32_t kind)
    {
        return std::static_pointer_cast<const aura_i>(actor.slots[kind]);
    }
};

// The footer

TEST_F(DecoDecor, TheKindOfAUnitDecidesHowItsFooterShows)
{
    struct case_t {
        marker_kind_t kind;
        bool always_on;
        bool hp_number;
        bool needs_reveal;
    };
    const case_t cases[] = {{marker_kind::item, false, false, true},
                            {marker_kind::scenery, false, false, false},
                            {marker_kind::neutral, true, true, false},
                            {marker_kind::huge_boss, true, true, false},
                            {marker_kind::companion, true, false, false},
                            {marker_kind::player, true, false, false},
                            {marker_kind::none, false, false, false}};
    UNIT_ID id = 10;
    for (const case_t& c : cases) {
        const auto actor = add_kind(++id, c.kind);
        actor->footer_text(u"Maren");
        ASSERT_TRUE(actor->footer);
        EXPECT_EQ(actor->footer->always_on, c.always_on) << c.kind;
        EXPECT_EQ(actor->footer->hp_number, c.hp_number) << c.kind;
        EXPECT_EQ(actor->footer->needs_reveal, c.needs_reveal) << c.kind;
    }
}

TEST_F(DecoDecor, TheFirstHpShowsAtOnceAndLaterOnesRoll)
{
    const auto actor = add_kind(20, marker_kind::enemy);
    actor->footer_hp(100, 100, false);
    const auto hp = actor->footer->hp();
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->percent.current, 100.0);
    EXPECT_FALSE(hp->percent.moving);

    actor->footer_hp(40, 100, false);
    EXPECT_EQ(hp->percent.current, 100.0) << "not before a frame";
    run();
    EXPECT_NEAR(hp->percent.current, 100.0 - std::pow(60.0, 0.75) * 15.0 * frame, 1e-9);
    run(120);
    EXPECT_EQ(hp->percent.current, 40.0);
    EXPECT_FALSE(hp->percent.moving) << "it snaps within one";
    EXPECT_EQ(actor->footer->text()->text, u"40") << "the number of an enemy";
}

TEST_F(DecoDecor, HpIsHeldToItsRangeAndANumberOfAPinchIsOrange)
{
    const auto actor = add_kind(21, marker_kind::enemy);
    const std::tuple<double, double, double, const char16_t*> cases[] = {
        {150, 80, 100, u"80"}, {0.5, 80, 0, u"0"}, {5, 0.2, 100, u"1"}};
    for (const auto& [hp, max_hp, percent, text] : cases) {
        actor->footer.reset();
        actor->footer_hp(hp, max_hp, true);
        EXPECT_EQ(actor->footer->hp()->percent.current, percent) << hp << " of " << max_hp;
        EXPECT_EQ(actor->footer->text()->text, text);
        EXPECT_EQ(static_cast<std::uint32_t>(actor->footer->text()->colour), 0xFFFF952Bu);
    }
}

TEST_F(DecoDecor, ANameTakesTheBarAwayAndABarKeepsTheName)
{
    const auto actor = add_kind(22, marker_kind::scenery);
    actor->footer_hp(5, 10, false);
    actor->footer_text(u"Old well");
    EXPECT_FALSE(actor->footer->hp());
    actor->footer_hp(5, 10, false);
    ASSERT_TRUE(actor->footer->text());
    EXPECT_EQ(actor->footer->text()->text, u"Old well");
    EXPECT_TRUE(actor->footer->hp());

    const auto fixture = add_kind(23, marker_kind::fixture, testing::fixture_look);
    fixture->set_footer({u"Signpost", 3, 3, false});
    EXPECT_EQ(fixture->footer->text()->text, u"Signpost");
    EXPECT_FALSE(fixture->footer->hp()) << "a fixture shows its name only";
}

TEST_F(DecoDecor, AnotherKindGetsAnotherFooter)
{
    const auto actor = add_kind(24, marker_kind::enemy);
    actor->footer_text(u"Bramble");
    const footer_t* first = actor->footer.get();
    actor->radar.shown_kind = marker_kind::companion;
    actor->footer_text(u"Bramble");
    EXPECT_NE(actor->footer.get(), first);
    EXPECT_EQ(actor->footer->kind, marker_kind::companion);
}

TEST_F(DecoDecor, AnItemsFooterWaitsForTheRevealBit)
{
    const auto item = add_kind(25, marker_kind::item);
    item->footer_text(u"Tonic");
    run();
    prepare(*item->footer);
    EXPECT_FALSE(item->footer->text()->widget) << "the setting alone does not show it";
    implement().markers.reveal_flags |= reveal::items;
    prepare(*item->footer);
    EXPECT_TRUE(item->footer->text()->widget);
}

TEST_F(DecoDecor, WithTheSettingOffNamesShowOnlyForARevealerButBarsOfTheStrongStay)
{
    AppSettings.BtlTextVisible = 0;
    const auto plain = add_kind(26, marker_kind::scenery);
    plain->footer_text(u"Stump");
    const auto enemy = add_kind(27, marker_kind::enemy);
    enemy->footer_hp(7, 10, false);
    run();
    prepare(*plain->footer);
    prepare(*enemy->footer);
    EXPECT_FALSE(plain->footer->text()->widget);
    EXPECT_TRUE(enemy->footer->hp()->gauge);

    const auto revealer = std::make_shared<int>();
    footer_t::add_revealer(revealer);
    run();
    prepare(*plain->footer);
    EXPECT_TRUE(plain->footer->text()->widget);
}

TEST_F(DecoDecor, SuppressedPartyBarsComeBackWhenTheLastSuppressorGoes)
{
    const auto player = add_kind(28, marker_kind::player);
    player->footer_hp(30, 40, false);
    player->footer->show_text(u"Maren", false, -1);
    run();
    prepare(*player->footer);
    ASSERT_TRUE(player->footer->hp()->gauge);

    auto suppressor = std::make_shared<int>();
    implement().suppress_hp_plates(suppressor);
    EXPECT_FALSE(player->footer->hp()->gauge);
    prepare(*player->footer);
    EXPECT_FALSE(player->footer->hp()->gauge);
    EXPECT_TRUE(player->footer->text()->widget) << "the text stays";

    suppressor.reset();
    prepare(*player->footer);
    EXPECT_TRUE(player->footer->hp()->gauge);
}

TEST_F(DecoDecor, TheSuppressorAsksTheKindTheUnitShowsNow)
{
    // A disguise changes the kind the unit shows before its plate is made again: a player seen
    // as an enemy keeps its bar, an enemy seen as a companion loses it.
    const auto player = add_kind(29, marker_kind::player);
    const auto enemy = add_kind(31, marker_kind::enemy);
    for (const auto& actor : {player, enemy}) {
        actor->footer_hp(30, 40, false);
        run();
        prepare(*actor->footer);
        ASSERT_TRUE(actor->footer->hp()->gauge);
    }
    player->radar.shown_kind = marker_kind::enemy;
    enemy->radar.shown_kind = marker_kind::companion;

    const auto suppressor = std::make_shared<int>();
    implement().suppress_hp_plates(suppressor);
    EXPECT_TRUE(player->footer->hp()->gauge);
    EXPECT_FALSE(enemy->footer->hp()->gauge);
}

// Condition icons

TEST_F(DecoDecor, IconsCycleInOrderOfTheirIds)
{
    const auto actor = add_kind(30, marker_kind::enemy);
    actor->set_conditions({5, 3, 5, 9}, {});
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(actor->condition_icons->current_id());
        run(31);
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 5, 9, 3}));

    actor->set_conditions({}, {});
    EXPECT_FALSE(actor->condition_icons);
}

TEST_F(DecoDecor, ANewListKeepsTheCycleOnlyIfItStillShowsTheIcon)
{
    struct case_t {
        std::vector<std::int32_t> before;
        int switches;
        std::vector<std::int32_t> after;
        std::int32_t at_once;
        std::int32_t next;
    };
    const case_t cases[] = {{{3, 5, 9}, 1, {3, 9, 12}, 9, 12},
                            {{3, 5, 9}, 1, {5, 7}, 5, 7},
                            {{4}, 0, {4, 6}, 6, 4}};
    UNIT_ID id = 40;
    for (const case_t& c : cases) {
        const auto actor = add_kind(++id, marker_kind::enemy);
        actor->set_conditions(c.before, {});
        run(31 * c.switches);
        actor->set_conditions(c.after, {});
        EXPECT_EQ(actor->condition_icons->current_id(), c.at_once);
        run(31);
        EXPECT_EQ(actor->condition_icons->current_id(), c.next);
    }
}

// Auras

TEST_F(DecoDecor, ConditionAurasStartOnceWithTheLargestParametersAndStopWhenGone)
{
    const auto actor = add_kind(50, marker_kind::enemy);
    actor->set_conditions({}, {{5, {0.5f, 1.0f}}, {5, {2.0f, 0.3f}}, {7, {1.0f, 1.0f}}});
    const auto first = aura_of(*actor, 5);
    const auto red = std::dynamic_pointer_cast<const aura_t>(first);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->param, (aura_param_t{2.0f, 1.0f}));
    EXPECT_TRUE(aura_of(*actor, 7));

    actor->set_conditions({}, {{5, {1.0f, 1.0f}}});
    EXPECT_FALSE(aura_of(*actor, 7));
    EXPECT_NE(aura_of(*actor, 5), first) << "started again";
}

TEST_F(DecoDecor, APulseKeepsItsRhythmWhileTheBodyIsFaintAndStopsWithTheActor)
{
    auto actor = add_kind(51, marker_kind::enemy);
    actor->set_aura({5, {1.0f, 1.0f}}, true);
    const auto pulse = std::dynamic_pointer_cast<const pulse_aura_t>(aura_of(*actor, 5));
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->countdown, 0.0) << "the first frame emits";
    const auto faint = actor->add_shared_value(0.2);
    run();
    EXPECT_DOUBLE_EQ(pulse->countdown, pulse->period);

    const auto held = aura_of(*actor, 5);
    implement().erase_actor(51);
    actor.reset();
    run(10);
    EXPECT_TRUE(std::isinf(pulse->countdown)) << "it never emits again";
}

TEST_F(DecoDecor, TheResidentAuraOwnsItsEffectAsKept)
{
    const auto actor = add_kind(52, marker_kind::enemy);
    actor->set_aura({4, {1.0f, 1.0f}}, true);
    const auto twinkle = std::dynamic_pointer_cast<const resident_aura_t>(aura_of(*actor, 4));
    ASSERT_TRUE(twinkle);
    ASSERT_TRUE(twinkle->effect());
    EXPECT_TRUE(twinkle->effect()->kept);
    EXPECT_TRUE(twinkle->effect()->registered);
    run(5);
    ASSERT_TRUE(twinkle->effect()) << "the manager runs it, the aura keeps it";

    // The screen's effects end: the manager lets go, and the aura deletes it.
    EffectClearAll();
    run();
    EXPECT_FALSE(twinkle->effect());

    actor->set_aura({4, {1.0f, 1.0f}}, true);
    const int live = live_effect_count();
    actor->set_aura({4, {1.0f, 1.0f}}, false);
    EXPECT_LT(live_effect_count(), live) << "releasing the aura ends its effect";
}

/// A resident aura whose effect is handed over outside the effect manager, as the enchantment's
/// sparks are.
class DecoOwnEffect : public DecoDecor {
protected:
    static constexpr std::int32_t handed_over_effect = 372;

    DecoOwnEffect()
    {
        std::vector<singlyinf_t> rows = aura_rows();
        rows.front().effect = handed_over_effect;
        files.add_table<singlyinf_t>(u"btSingly", rows);
    }
};

TEST_F(DecoOwnEffect, AnEffectMadeOutsideTheManagerIsRunByTheAuraAndStandsStillInStoppedTime)
{
    const auto actor = add_kind(55, marker_kind::enemy);
    ASSERT_TRUE(actor->on_radar);
    actor->set_aura({4, {1.0f, 1.0f}}, true);
    const auto twinkle = std::dynamic_pointer_cast<const resident_aura_t>(aura_of(*actor, 4));
    ASSERT_TRUE(twinkle && twinkle->effect());
    EXPECT_FALSE(twinkle->managed());
    EXPECT_FALSE(twinkle->effect()->registered) << "the manager does not run it";
    run(6);
    const double ran = twinkle->effect()->time;
    EXPECT_NEAR(ran, 6 * frame, 1e-9) << "the aura runs it";

    // In stopped time its own effect holds, as the actor does.
    const auto stopped = std::make_shared<int>(0);
    actor->take_along(stopped, true);
    ASSERT_TRUE(actor->inverted());
    run(4);
    EXPECT_EQ(twinkle->effect()->time, ran);
}

TEST_F(DecoDecor, ALookThatSmokesAndTwinklesStartsItsOwnAuras)
{
    const auto actor = add_kind(54, marker_kind::enemy, glowing_look);
    ASSERT_TRUE(actor);
    EXPECT_TRUE(std::dynamic_pointer_cast<const smoke_aura_t>(aura_of(*actor, 1)));
    const auto twinkle = std::dynamic_pointer_cast<const twinkle_aura_t>(aura_of(*actor, 4));
    ASSERT_TRUE(twinkle);
    EXPECT_TRUE(twinkle->effect());
    EXPECT_FALSE(resident_auras().live().empty()) << "an actor in stopped time runs them ahead";
}

TEST_F(DecoDecor, AnAngryAuraShowsTwoMarksThatFollowItsSize)
{
    const auto actor = add_kind(53, marker_kind::enemy);
    actor->set_aura({8, {1.5f, 1.0f}}, true);
    const auto angry = std::const_pointer_cast<aura_i>(aura_of(*actor, 8));
    auto* manpu = dynamic_cast<manpu_aura_t*>(angry.get());
    ASSERT_TRUE(manpu && manpu->marks());
    EXPECT_EQ(manpu->marks()->ids(), (std::vector<std::int32_t>{1019, 1020}));
    manpu->set_param({3.0f, 1.0f});
    EXPECT_EQ(manpu->marks()->size_factor, 3.0f);
    run(31);
    EXPECT_EQ(manpu->marks()->current_id(), 1020);
}

// Speech

TEST_F(DecoDecor, LinesOfNoOneOrOfNoVoiceAreNotSaid)
{
    const double before = speak_until(60);
    for (const auto& [unit, voice] : {std::pair{0, 20}, std::pair{60, 0}, std::pair{60, 20}}) {
        facade->driver_a()->push(facade->speak(unit, voice));
        run();
    }
    EXPECT_EQ(speak_until(60), before) << "a missing voice moves nothing on";
    EXPECT_EQ(speak_t::current(), nullptr) << "a free unit queues nothing";
    EXPECT_TRUE(is_immediate_voice(5));
    EXPECT_FALSE(is_immediate_voice(2));
    EXPECT_FALSE(is_immediate_voice(15));
}

// Teardown

TEST_F(DecoDecor, TheCoreCanEndInTheMiddleOfEverything)
{
    const auto actor = add_kind(70, marker_kind::enemy);
    actor->footer_hp(3, 9, true);
    actor->set_conditions({1400, 1401}, {{1, {1.0f, 1.0f}}, {4, {1.0f, 1.0f}}, {8, {1, 1}}});
    playScreenFlash(*stage, ScreenFlashSpeed::slow, 0.5);
    EffectRequest throw_at;
    throw_at.target = {10.0f, 0.0f, 0.0f};
    throw_at.param1 = 1.0f;
    (void)make_fly_appearance(*stage, throw_at, "ITEM005");
    (void)make_fly_temari(*stage, throw_at, 0, 0);
    run(10);
    // The fixture's destructor releases the presentation and the core here, mid-flight.
}

} // namespace
} // namespace pellmar::Interface
