#pragma once

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/interface/actor/look_table.h"
#include "battle/stratum/grid.h"
#include "core/nodes/driver.h"
#include "facade_rig.h"
#include "puppet/puppet.h"
#include "support/corex/game_files.h"

#include <gtest/gtest.h>

#include <memory>

namespace pellmar::Interface::testing {

/// A floor 10 cells wide and 8 deep, with actors of a plain sprite look that has no files.
class MotionTest : public FacadeTest {
protected:
    static constexpr std::int32_t plain_look = 40;
    static constexpr std::int32_t other_look = 41;

    MotionTest()
    {
        stratum::publish_floor_size(10, 8);
        actorinf_t plain;
        plain.id = plain_look;
        plain.chara = 900;
        plain.look = look_kind::sprite;
        actorinf_t other = plain;
        other.id = other_look;
        other.chara = 901;
        files.add_table<actorinf_t>(u"btActor", {plain, other});
    }

    /// The looks must outlast the actors.
    ~MotionTest() override
    {
        facade.reset();
        stage->release_nodes();
    }

    std::shared_ptr<actor_t> add(UNIT_ID unit, horizontal_t cell, std::int32_t look = plain_look)
    {
        unit_actor_init_t init;
        init.unit = unit;
        init.look_id = look;
        init.cell = cell;
        init.kind = marker_kind::enemy;
        return implement().add_unit_actor(init);
    }

    /// Pushes a command and runs frames until the driver is idle, or `limit` frames have passed.
    int drive(const node_ptr& node, int limit = 600)
    {
        facade->driver_a()->push(node);
        int frames = 0;
        while (!node->is_finished() && frames < limit) {
            run();
            ++frames;
        }
        return frames;
    }

    static D3DXVECTOR3 cell_point(horizontal_t cell)
    {
        D3DXVECTOR3 world = stratum::grid_to_world(cell);
        world.y = 0.0f;
        return world;
    }

    support::test_files_t files;
};

} // namespace pellmar::Interface::testing
