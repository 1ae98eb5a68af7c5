// The partner's support for a hit on the player, asked for by the hit's moments in their order: the
// hurt or the pinch first, then the ailment that the same blow brought.

#include "execution_rig.h"

#include "data/info/tables.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

#include <vector>

namespace pellmar::battle::logic::testing {
namespace {

/// Supports that the partner teaches the hero, and the skills that they name.
namespace key {
enum : std::int32_t {
    when_hurt = 0x13000011,
    when_afflicted = 0x13000012,
};
}

/// The hero may be hurt and afflicted by one blow: it takes heart when poisoned, and its partner
/// answers both moments.
class PartnerSupport : public ExecutionTest {
protected:
    void teach(float hurt_chance, float afflicted_chance)
    {
        std::vector<info::passiveinf_t> passives = rig_passives();
        for (const std::int32_t source : {key::when_hurt, key::when_afflicted})
            passives.push_back({.owner_id = passive_owner::partner,
                                .kind = info::passive::partner_passive,
                                .subject = source,
                                .arg_a = (100 << 16) | 1,
                                .arg_c = row_id::hero});
        const auto moment = [](std::int32_t source, info::passive kind, float chance) {
            return info::passiveinf_t{.owner_id = row_id::hero,
                                      .source_id = source,
                                      .kind = kind,
                                      .subject = 100,
                                      .arg_a = 100,
                                      .arg_b = 100,
                                      .amount = chance};
        };
        passives.push_back(moment(key::when_hurt, info::passive::support_when_hurt, hurt_chance));
        passives.push_back(
            moment(key::when_afflicted, info::passive::support_when_hit, afflicted_chance));
        passives.push_back({.owner_id = row_id::hero,
                            .kind = info::passive::answers_affliction,
                            .subject = condition_id::focus});
        world.files.add_table(u"btPassive", passives);

        std::vector<info::skillinf_t> skills{poisoning_blow()};
        for (const std::int32_t source : {key::when_hurt, key::when_afflicted}) {
            info::skillinf_t row = info::skillinf_t::built_in(info::action_type::attack);
            row.id = source;
            skills.push_back(row);
        }
        world.files.add_table(u"btSkill", skills);
        info::reset_tables();
        data::set_ivalue(data::ivalue::active_player, row_id::hero);
        data::exist_map_for_change() = {row_id::hero, support::world::friend_};
        system->progress.setup_ended = true;
    }

    static info::skillinf_t poisoning_blow()
    {
        info::skillinf_t row = blow_row();
        row.params[0] = 0x1; // the user's inflictions go with it
        return row;
    }
};

TEST_F(PartnerSupport, AHitIsAnsweredForItsHurtAndThenForItsAilment)
{
    const struct {
        const char* name;
        float hurt_chance;
        std::vector<std::int32_t> answered_with; ///< In the order of the queue.
    } cases[] = {
        {"hurt and afflicted: the partner answers both", 1.0f,
         {key::when_hurt, key::when_afflicted}},
        {"the support for the hurt fails, and the ailment is answered", 0.0f,
         {key::when_afflicted}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        teach(c.hurt_chance, 1.0f);
        const player_ptr hero = add_player({3, 2});
        hero->set_hp(20.0);
        const enemy_ptr poisoner = add_enemy({2, 2}, row_id::poisoner);
        poisoner->dir = stratum::dir::east;
        ASSERT_TRUE(hero->has_passive(info::passive::answers_affliction));
        ASSERT_TRUE(hero->has_passive(info::passive::support_when_hurt));
        execute(poisoner, poisoning_blow(), {.target = hero});
        ASSERT_LT(hero->hp(), 20.0);
        ASSERT_TRUE(hero->has_condition(condition_id::poison));
        ASSERT_TRUE(hero->has_condition(condition_id::focus)) << "its answer to the ailment";
        std::vector<std::int32_t> answered;
        for (const reaction_t& support : system->queues.reactions) {
            EXPECT_EQ(support.subject.lock(), unit_ptr(hero));
            EXPECT_EQ(support.source_id, support::world::friend_);
            answered.push_back(support.row ? support.row->id : 0);
        }
        EXPECT_EQ(answered, c.answered_with);
        system->queues.reactions.clear();
        system->units.erase(hero->serial());
        system->units.erase(poisoner->serial());
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
