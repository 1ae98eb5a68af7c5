#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/item_actions.h"
#include "battle/logic/use_context.h"
#include "corex/formats/binary_writer.h"
#include "data/text/text_tables.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "support/data/small_world.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

data::item_t piece(std::int32_t id, std::int32_t count = 1,
                   data::appraisal state = data::appraisal::as_its_kind)
{
    data::item_t item(*info::find_unitinf(id), state);
    item.count = count;
    return item;
}

data::item_t worn(std::int32_t id, std::int32_t refine = 0)
{
    data::item_t item = piece(id);
    item.wearer = row_id::hero;
    item.refine = refine;
    return item;
}

std::vector<bool> appraised_states()
{
    std::vector<bool> states;
    for (const data::item_t& item : data::party_items())
        states.push_back(item.is_identified());
    return states;
}

class ItemActionsTest : public ActionTest {
protected:
    static info::skillinf_t appraise_row(float chance)
    {
        info::skillinf_t row = effect_row(action_type::appraise);
        row.reals[0] = chance;
        row.hit_tested = true;
        return row;
    }
};

TEST_F(ItemActionsTest, AppraisingAllIdentifiesEveryUnknownItemAndNothingElse)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {piece(row_id::potion, 1), piece(row_id::bun, 3),
                                            piece(row_id::potion, 2)};
    use_t use(player, appraise_row(std::numeric_limits<float>::quiet_NaN()));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(appraised_states(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(use.affected_items, std::set<std::int32_t>{row_id::potion});
    EXPECT_EQ(log_lines(use.presentation).size(), 2u);

    // With nothing left to appraise it still succeeds, and writes no line.
    use_t again(player, appraise_row(std::numeric_limits<float>::quiet_NaN()));
    again.target(player);
    EXPECT_EQ(again.run(), std::vector<bool>{true});
    EXPECT_TRUE(log_lines(again.presentation).empty());
}

TEST_F(ItemActionsTest, AppraisingOneAppraisesEveryStackOfItsKind)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {piece(row_id::potion), piece(row_id::potion)};
    use_t use(player, appraise_row(1.0f));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(appraised_states(), (std::vector<bool>{true, true}));

    // Nothing to appraise: a miss, and told so when applied anyway.
    use_t none(player, appraise_row(1.0f));
    none.target(player);
    EXPECT_FALSE(dynamic_cast<has_is_hit_t&>(*(none.action = make_action(none.args())))
                     .is_hit(*none.targets[0]));
    EXPECT_FALSE(none.action->apply(none.subject(*player), *none.targets[0]));
    EXPECT_EQ(log_lines(none.presentation).size(), 1u);
}

TEST_F(ItemActionsTest, AChanceToAppraiseDrawsFromTheStreamOfThePartyOnlyForThePartysSide)
{
    const struct {
        const char* name;
        std::uint32_t flags;
        bool party_stream;
    } cases[] = {
        {"the player", unit_flag::player, true},
        {"an enemy", unit_flag::enemy, false},
        {"a unit of neither side", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data::party_items_for_change().items = {piece(row_id::potion)};
        const auto target = add_enemy({3, 3});
        target->flags.bits = c.flags;
        const xorshift32_t party = data::dungeon_stream(data::stream::appraise_party);
        const xorshift32_t others = data::dungeon_stream(data::stream::appraise_others);
        use_t use(target, appraise_row(0.5f));
        use.target(target);
        use.action = make_action(use.args());
        dynamic_cast<has_is_hit_t&>(*use.action).is_hit(*use.targets[0]);
        EXPECT_EQ(data::dungeon_stream(data::stream::appraise_party) != party, c.party_stream);
        EXPECT_EQ(data::dungeon_stream(data::stream::appraise_others) != others, !c.party_stream);
        system->units.erase(target->serial());
    }
}

TEST_F(ItemActionsTest, TheUsedItemBecomesASweetAndBothKindsAreKnown)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {piece(row_id::potion, 2), piece(row_id::bun)};
    use_t use(player, effect_row(action_type::sweets));
    // The bag has changed since the item was chosen: it is found by its id.
    use.context.item_id = row_id::potion;
    use.context.item_index = 1;
    use.run();
    const data::item_t& changed = data::party_items()[0];
    EXPECT_TRUE(changed.id == row_id::candy || changed.id == row_id::caramel);
    EXPECT_EQ(changed.info->id, changed.id);
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(data::party_items()[1].id, row_id::bun);
    EXPECT_TRUE(use.affected_items.contains(row_id::potion));
    EXPECT_TRUE(use.affected_items.contains(changed.id));
    EXPECT_TRUE(data::dungeon_state().known_items.contains(row_id::potion));
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);

    // No such item: nothing changes and the stream stays where it is.
    const xorshift32_t stream = data::dungeon_stream(data::stream::sweets);
    use_t missing(player, effect_row(action_type::sweets));
    missing.context.item_id = row_id::firewood;
    missing.run();
    EXPECT_EQ(data::dungeon_stream(data::stream::sweets), stream);
}

TEST_F(ItemActionsTest, RefiningStopsAtTheCapAndTellsTheRealGain)
{
    const auto player = add_player({2, 2});
    support::set_config(config::entry::refine_limit, 5);
    data::party_items_for_change().items = {piece(row_id::sword), worn(row_id::sword, 3)};
    info::skillinf_t row = effect_row(action_type::refine);
    row.params[0] = 4;
    row.params[1] = static_cast<std::int32_t>(info::unit_kind::weapon);

    struct case_t {
        std::int32_t amount;
        std::int32_t refine_after;
        std::size_t lines;
    };
    for (const case_t c : {case_t{4, 5, 1}, case_t{1, 5, 0}, case_t{-2, 3, 0}}) {
        row.params[0] = c.amount;
        use_t use(player, row);
        use.run();
        EXPECT_EQ(data::party_items()[1].refine, c.refine_after) << c.amount;
        EXPECT_EQ(data::party_items()[0].refine, 0);
        EXPECT_EQ(log_lines(use.presentation).size(), c.lines) << c.amount;
    }

    row.params[1] = static_cast<std::int32_t>(info::unit_kind::armour);
    use_t nothing_worn(player, row);
    nothing_worn.run();
    EXPECT_EQ(dynamic_cast<has_global_before_compute_t&>(*nothing_worn.action)
                  .before_compute(nothing_worn.targets),
              false);
}

TEST_F(ItemActionsTest, AppendingReachesEveryWornWeaponOnlyWhenSwitchedOn)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {worn(row_id::sword), worn(row_id::coat),
                                            piece(row_id::sword), worn(row_id::sword)};
    info::skillinf_t row = effect_row(action_type::append);
    row.params[0] = data::append_id::poison;
    row.params[1] = 0;
    use_t off(player, row);
    off.run();
    EXPECT_FALSE(data::party_items()[0].has_append(data::append_id::poison));

    row.params[1] = 1;
    use_t on(player, row);
    on.run();
    const std::vector<bool> expected{true, false, false, true};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(data::party_items()[i].has_append(data::append_id::poison), expected[i]) << i;
    EXPECT_EQ(log_lines(on.presentation).size(), 2u);
}

// A thrown item that strikes squarely is named by its id: no picture, no refining, no marks of
// what was added to it.
TEST_F(ItemActionsTest, AnItemThatStrikesSquarelyIsNamedPlainly)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
        writer.put(std::to_string(row_id::sword), "Sword");
    }
    {
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("190", "<str> strikes squarely!");
    }
    world.files.add(u"data\\btText.dat", writer.finish());
    support::set_config(config::entry::critical_chance, 1.0);

    data::item_t refined = worn(row_id::sword, 3);
    refined.flags |= data::item_flag::appraised;
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    info::skillinf_t row = effect_row(action_type::attack);
    row.attack = {};
    row.attack.physical = true;
    row.attack.standard_critical = true;
    row.reals[0] = 1.0f;
    row.reals[2] = 1.0f;
    use_t use(player, row);
    use.context.thrown_item = std::make_shared<data::item_t>(refined);
    use.target(monster);
    use.run();
    ASSERT_TRUE(use.subject(*monster).critical);
    const std::vector<std::u16string> lines = log_lines(use.presentation);
    EXPECT_NE(std::ranges::find(lines, u"[ffff40]Sword[] strikes squarely!"), lines.end())
        << (lines.empty() ? std::string() : std::string(lines[0].begin(), lines[0].end()));
}

} // namespace
} // namespace pellmar::battle::logic::testing
