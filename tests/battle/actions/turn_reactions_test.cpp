// Reactions within a world turn: answers that provoke further answers.

#include "execution_rig.h"

#include "battle/act/action.h"
#include "battle/logic/world_turn.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/growth_rows.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic::testing {
namespace {

/// A companion and an enemy that always strike back at whoever hits them, with so many hit
/// points and so much defence that neither can fell the other.
class TurnReactions : public ExecutionTest {
protected:
    enum : std::int32_t { stubborn_companion = 530, stubborn_enemy = 531 };

    TurnReactions()
    {
        std::vector<info::unitinf_t> units = rig_units();
        std::vector<info::passiveinf_t> passives = rig_passives();
        std::vector<info::masterinf_t> masters;
        for (const std::int32_t id : {stubborn_companion, stubborn_enemy}) {
            info::unitinf_t row = units[2]; // a fighter
            row.id = id;
            row.base_stats[0] = 100000.0f;
            row.base_stats[2] = 1000.0f;
            units.push_back(row);
            passives.push_back({.owner_id = id,
                                .kind = info::passive::counterattack,
                                .amount = 1.0f,
                                .rate = 1.0f,
                                .extra = 1.0f});
            masters.push_back({.id = id, .entries = {{blow_skill, 0, 99, 100.0f}}});
        }
        world.files.add_table(u"btUnit", units);
        world.files.add_table(u"btPassive", passives);
        world.files.add_table(u"btMaster", masters);
        std::vector<info::skillinf_t> skills{blow_row()};
        skills.back().basic_attack = true;
        world.files.add_table(u"btSkill", skills);
        info::reset_tables();
    }

    /// A companion and an enemy beside the player that answer every blow with one of their own.
    std::pair<std::shared_ptr<valet_unit_t>, std::shared_ptr<enemy_unit_t>> add_stubborn_pair()
    {
        auto companion = std::make_shared<valet_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(stubborn_companion), {2, 2},
                                stratum::dir::east, unit_flag::companion),
            follow_key_t{}, 0);
        system->units.insert(companion);
        system->companions.register_unit(companion);
        auto enemy = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(stubborn_enemy), {3, 2},
                                stratum::dir::west, unit_flag::enemy),
            1);
        system->units.insert(enemy);
        return {companion, enemy};
    }
};

// Two units that answer each other's answers for ever would hold the turn in its phase: the
// answers of one pass are bounded, and the rest are dropped.
TEST_F(TurnReactions, AnswersToAnswersEndAtTheirBound)
{
    const player_ptr player = add_player({1, 1});
    const auto [companion, enemy] = add_stubborn_pair();

    const stay_record_t stay{};
    const std::uint32_t round = system->turn.round;
    const order_list_t orders =
        unit_turn_step({}, *player, stay_callback(*player, stay), 0, false);

    std::size_t uses = 0;
    for (const auto& order : orders)
        uses += dynamic_cast<const act::action_t*>(order.get()) != nullptr ? 1 : 0;
    EXPECT_TRUE(companion->is_alive());
    EXPECT_TRUE(enemy->is_alive());
    EXPECT_GT(uses, reaction_bound) << "they went on answering each other";
    // Each of the two phases starts one exchange with a blow and answers at most the bound.
    EXPECT_LE(uses, 2 * (reaction_bound + 1));
    EXPECT_TRUE(system->queues.reactions.empty());
    EXPECT_EQ(system->turn.round, round + 1) << "the turn ended";
}

// A counter comes with no text of its own: it is told as an answer, each time.
TEST_F(TurnReactions, ACounterIsToldAsAnAnswer)
{
    add_log_texts(world, {{"121", "<unit> strikes back!"}, {"122", ""}});
    const player_ptr player = add_player({1, 1});
    const auto [companion, enemy] = add_stubborn_pair();

    const stay_record_t stay{};
    const order_list_t orders =
        unit_turn_step({}, *player, stay_callback(*player, stay), 0, false);

    std::size_t uses = 0;
    std::size_t told = 0;
    for (const auto& order : orders) {
        const auto* use = dynamic_cast<const act::action_t*>(order.get());
        if (!use)
            continue;
        ++uses;
        told += static_cast<std::size_t>(count_lines_ending(*use, u" strikes back!"));
    }
    ASSERT_GT(uses, 2u);
    // Every use but the blow that opens each of the two phases' exchanges is an answer.
    EXPECT_EQ(told, uses - 2);
}

} // namespace
} // namespace pellmar::battle::logic::testing
