#pragma once

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/fades.h"
#include "battle/stratum/grid.h"
#include "facade_rig.h"
#include "puppet/puppet.h"
#include "support/corex/game_files.h"

#include <vector>

namespace pellmar::Interface::testing {

/// Looks whose bodies have no files: they take every call and draw nothing.
inline constexpr std::int32_t plain_look = 1;
inline constexpr std::int32_t fixed_look = 2;    ///< Of fixed orientation.
inline constexpr std::int32_t floating_look = 3; ///< Floats.
inline constexpr std::int32_t fixture_look = 4;  ///< Marked as a fixture.
inline constexpr std::int32_t wide_look = 5;     ///< Its own radius and height.

/// The opacity that the body is drawn with.
inline double opacity(const actor_t& actor)
{
    double product = 1.0;
    for (const auto& value : actor.puppet->impl->alpha_sources.snapshot())
        product *= *value;
    return product;
}

inline std::size_t opacity_values(const actor_t& actor)
{
    return actor.puppet->impl->alpha_sources.snapshot().size();
}

/// A presentation on a floor of 16 x 16 cells, with looks of its own.
class ActorTest : public FacadeTest {
protected:
    ActorTest()
    {
        stratum::publish_floor_size(16, 16);
        files.add_table<actorinf_t>(u"btActor", looks());
    }

    // The actors point into the look table, which goes with the files.
    ~ActorTest() override
    {
        facade.reset();
        stage->release_nodes();
    }

    static std::vector<actorinf_t> looks()
    {
        std::vector<actorinf_t> rows(5);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].id = static_cast<std::int32_t>(i + 1);
            rows[i].chara = 900 + static_cast<std::int32_t>(i);
            rows[i].radius = std::numeric_limits<float>::quiet_NaN();
            rows[i].height = std::numeric_limits<float>::quiet_NaN();
        }
        rows[fixed_look - 1].flags = actorinf_t::fixed_orientation;
        rows[floating_look - 1].flags = actorinf_t::floats;
        rows[fixture_look - 1].flags = actorinf_t::fixture;
        rows[wide_look - 1].radius = 0.5f;
        rows[wide_look - 1].height = 2.0f;
        return rows;
    }

    static unit_actor_init_t unit(UNIT_ID id, std::int32_t look = plain_look,
                                  horizontal_t cell = {4, 5})
    {
        unit_actor_init_t init;
        init.unit = id;
        init.look_id = look;
        init.cell = cell;
        init.direction = stratum::dir::none;
        init.visible = true;
        init.kind = marker_kind::enemy;
        init.radar_flag = true;
        return init;
    }

    std::shared_ptr<actor_t> add(const unit_actor_init_t& init)
    {
        return implement().add_unit_actor(init);
    }

    support::test_files_t files;
};

} // namespace pellmar::Interface::testing
