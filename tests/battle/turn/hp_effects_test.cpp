#include "battle/unit/unit_rig.h"

#include "battle/act/look_orders.h"
#include "battle/actions/action_rig.h"
#include "battle/logic/log_record.h"
#include "battle/turn/hp_effects.h"
#include "battle/turn/turn_steps.h"

namespace pellmar::battle::turn_testing {
namespace {

using namespace unit::testing;
using logic::hp_change_t;
using logic::turn_effects_t;
namespace key = logic::turn_effect_key;

constexpr std::int32_t poisoned = counted_down; ///< Any condition serves as a key.

class HpEffectsTest : public UnitTest {
protected:
    HpEffectsTest()
    {
        unit = enter(row_id::fighter, {2, 3});
        unit->get_logic_log().aura_state = 1;
    }

    /// A row of `kind` about `subject`, with `value` for an enemy.
    void give_row(info::passive kind, std::int32_t subject, float value, std::int32_t times = 1)
    {
        const info::passiveinf_t& row =
            rows.make({.kind = kind, .subject = subject, .rate = value});
        for (int i = 0; i < times; ++i)
            unit->own.add(row);
    }

    std::shared_ptr<test_unit_t> unit;
};

TEST_F(HpEffectsTest, AuraHealsTakeTheBestRowAndConditionsTheSum)
{
    put_on(*unit, poisoned);
    give_row(info::passive::hp_per_turn, key::while_aura_on, 5);
    give_row(info::passive::hp_per_turn, key::while_aura_on, 8);
    give_row(info::passive::hp_per_turn, poisoned, -2);
    give_row(info::passive::hp_per_turn, poisoned, -3);
    hp_change_t h;

    const turn_effects_t effects = logic::gather_own_effects(*unit, h);

    EXPECT_EQ(effects.gain, (std::map<std::int32_t, double>{{key::while_aura_on, 8}}));
    EXPECT_EQ(effects.loss, (std::map<std::int32_t, double>{{poisoned, -5}}));
}

TEST_F(HpEffectsTest, SharesAreFractionsOfTheMaximum)
{
    put_on(*unit, poisoned);
    give_row(info::passive::hp_share_per_turn, poisoned, -0.05f, 2);
    hp_change_t h;
    h.max_hp_cache = 300;

    const turn_effects_t effects = logic::gather_own_effects(*unit, h);

    ASSERT_EQ(effects.loss.count(poisoned), 1u);
    EXPECT_NEAR(effects.loss.at(poisoned), -30, 1e-4);
}

TEST_F(HpEffectsTest, RowsOfAbsentConditionsAndOfAnAuraThatIsOffDoNothing)
{
    put_on(*unit, without_rows);
    unit->get_logic_log().aura_state = -1;
    give_row(info::passive::hp_per_turn, key::while_aura_on, 5);
    give_row(info::passive::hp_per_turn, poisoned, -2);
    hp_change_t h;

    const turn_effects_t effects = logic::gather_own_effects(*unit, h);

    EXPECT_TRUE(effects.gain.empty());
    EXPECT_TRUE(effects.loss.empty());
}

TEST_F(HpEffectsTest, ANegativeFactorTurnsADamageIntoAHeal)
{
    unit->own.add(
        rows.make({.kind = info::passive::damage_factor, .arg_a = poisoned, .amount = -1}));
    turn_effects_t effects{.loss = {{poisoned, -12}, {key::burning_zone, -4}}};

    logic::modify_effects(*unit, effects);

    EXPECT_EQ(effects.gain, (std::map<std::int32_t, double>{{poisoned, 12}}));
    EXPECT_EQ(effects.loss, (std::map<std::int32_t, double>{{key::burning_zone, -4}}));
}

TEST_F(HpEffectsTest, AFloorThatCapsLossesTakesOnePointAPartyUnit)
{
    system->floor_info.rules.caps_party_losses = true;
    const auto member = make(row_id::fighter, {4, 4}, unit_flag::companion);
    turn_effects_t party{.loss = {{poisoned, -9}, {key::burning_zone, -0.5}}};
    turn_effects_t enemy{.loss = {{poisoned, -9}}};

    logic::modify_effects(*member, party);
    logic::modify_effects(*unit, enemy);

    EXPECT_EQ(party.loss,
              (std::map<std::int32_t, double>{{poisoned, -1}, {key::burning_zone, -0.5}}));
    EXPECT_EQ(enemy.loss.at(poisoned), -9);
}

TEST_F(HpEffectsTest, FiguresAreWholeAndTheFirstDamageIsTheCause)
{
    hp_change_t h;
    EXPECT_EQ(logic::record_heal(h, 0.4), 1);
    EXPECT_EQ(logic::record_damage(h, -0.4, logic::hp_cause::other_condition), -1);
    EXPECT_EQ(logic::record_damage(h, -7.9, logic::hp_cause::condition, {1, 2}), -7);
    EXPECT_EQ(h.total, -7);
    EXPECT_EQ(h.changes, (std::vector<std::int32_t>{1, -1, -7}));
    EXPECT_EQ(h.cause_kind, logic::hp_cause::other_condition);
    EXPECT_EQ(h.cause_detail, (std::array<std::uint8_t, 8>{}));
}

TEST_F(HpEffectsTest, RegenerationAndStarvationGoIntoTheFraction)
{
    // Level 1: (200 - 1) * 0.5 of 1/10000 of the maximum.
    logic::regenerate(*unit, 100);
    EXPECT_EQ(unit->general, 9950);
    // A change of sign forgets what there was: 0.05 of the maximum, in 1/1000 of a point.
    logic::starve(*unit, 100, 3);
    EXPECT_EQ(unit->general, -15000);
}

TEST_F(HpEffectsTest, WholePointsMoveIntoTheTurn)
{
    struct {
        std::int32_t general;
        bool capped;
        std::int32_t total;
        std::vector<std::int32_t> changes;
    } const cases[] = {
        {30000, false, 3, {}},
        {-30000, false, -3, {-3}},
        {-30000, true, -1, {-1}},
        {9999, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.general);
        system->floor_info.rules.caps_party_losses = c.capped;
        unit->general = c.general;
        hp_change_t h;
        logic::take_whole_points(*system, *unit, h);
        EXPECT_EQ(h.total, c.total);
        EXPECT_EQ(h.changes, c.changes);
        EXPECT_EQ(h.cause_kind, c.changes.empty() ? -1 : logic::hp_cause::hunger);
    }
}

TEST_F(HpEffectsTest, AHealShowsItsFullAmountAndItsLineTellsOnlyWhatTheUnitHasRoomFor)
{
    logic::testing::add_log_texts(world, {{"16", "<unit> gets back <num> HP."}});
    // Hit points of a unit whose maximum is 30; what a heal of 5 a turn, and a hurt beside it,
    // leave for the figures over it and for the log.
    struct {
        double life;
        double hurt;
        std::vector<std::int32_t> changes;
        std::vector<std::u16string> lines;
    } const cases[] = {
        {30, 0, {5}, {}},
        {28, 0, {5}, {u"[ff8000][] gets back 2 HP."}},
        {20, 0, {5}, {u"[ff8000][] gets back 5 HP."}},
        {30, -3, {5, -3}, {u"[ff8000][] gets back 5 HP."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        unit->own = {};
        put_on(*unit, poisoned);
        give_row(info::passive::hp_per_turn, poisoned, 5);
        if (c.hurt != 0)
            give_row(info::passive::hp_per_turn, counted_down, static_cast<float>(c.hurt));
        put_on(*unit, counted_down);
        unit->life = c.life;
        hp_change_t h;
        h.max_hp_cache = 30;
        order_list_t orders;

        logic::collect_turn_effects(*unit, orders, nullptr, h, logic::effect_category::own,
                                    false);

        EXPECT_EQ(h.changes, c.changes);
        std::vector<std::u16string> lines;
        for (const auto& order : orders) {
            const auto* line = dynamic_cast<const act::log_t*>(order.get());
            if (line && line->log_text.view().find(u"gets back") != std::u16string_view::npos)
                lines.emplace_back(line->log_text.view());
        }
        EXPECT_EQ(lines, c.lines);
    }
}

} // namespace
} // namespace pellmar::battle::turn_testing
