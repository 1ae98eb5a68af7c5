// The size and height that an effect takes from a unit whose actor is not made yet, as a summoned
// unit's is not when its arrival is worked out: from its look, and a mutant's body scale.

#include "../actions/action_rig.h"

#include "battle/interface/actor/look_table.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "data/config/entries.h"
#include "support/data/small_world.h"

#include <cmath>

namespace pellmar::battle::logic::testing {
namespace {

class UnitVolume : public ActionTest {
protected:
    UnitVolume()
    {
        // The look of the rig's rows.
        world.files.add_table<Interface::actorinf_t>(
            u"btActor", {{.id = 0, .chara = 900, .radius = 0.8f, .height = 6.0f}});
        support::set_config(config::entry::party_mutant_scale, 0.5);
        support::set_config(config::entry::enemy_mutant_scale, 1.5);
    }
};

TEST_F(UnitVolume, AUnitWithoutAnActorIsMeasuredByItsLookAndItsMutantScale)
{
    const float root4 = std::pow(2.0f, 0.25f);
    struct case_t {
        std::uint32_t flags;
        float scale;
    };
    for (const case_t& c : {case_t{0, 1.0f}, case_t{unit_flag::mutant, 1.5f},
                            case_t{unit_flag::companion_mutant, 0.5f},
                            case_t{unit_flag::mutant | unit_flag::player_mutant, 1.5f}}) {
        SCOPED_TRACE(c.flags);
        const enemy_ptr enemy = add_enemy({4, 2});
        enemy->flags.set(c.flags, true);
        ASSERT_EQ(system->facade().implement().find_actor(enemy->serial()), nullptr);

        Interface::rs_volume_t volume;
        ASSERT_TRUE(system->facade().volume_of_unit(volume, enemy->serial()));
        EXPECT_FLOAT_EQ(volume.size, c.scale * 0.8f * root4 * 0.25f);
        EXPECT_FLOAT_EQ(volume.height, c.scale * 6.0f * root4 * 0.5f * std::sqrt(2.0f));
    }
}

TEST_F(UnitVolume, AUnitTheBattleDoesNotKnowHasNoVolume)
{
    Interface::rs_volume_t volume;
    EXPECT_FALSE(system->facade().volume_of_unit(volume, 0x7FFF));
}

} // namespace
} // namespace pellmar::battle::logic::testing
