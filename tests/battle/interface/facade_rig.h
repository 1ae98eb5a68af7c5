#pragma once

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/stratum/floor_handle.h"
#include "core/core.h"
#include "effect/effect_system.h"
#include "field/holder_3d.h"
#include "script/script_events.h"

#include <gtest/gtest.h>

#include <memory>

namespace pellmar::Interface::testing {

inline constexpr double frame = 1.0 / 60.0;

/// How many live tokens keep the party's HP plates hidden. (The footer's header cannot be
/// included beside the HUD gauges' header.)
std::size_t hp_plate_suppressor_count();

/// What a battle lends its presentation: a frame core with a scene, a script queue and a floor.
struct battle_stage_t : core::core_t, core::has_3d_t, core::has_adv_t {
    explicit battle_stage_t(const std::shared_ptr<battle_stage_t>& self)
        : core::core_t(self), core::has_3d_t(static_cast<core::core_t&>(*this)),
          core::has_adv_t(static_cast<core::core_t&>(*this))
    {
    }

    stratum::floor_handle_t floor{drawers, advancers};

private:
    void advance_effects(double seconds, bool frozen) override
    {
        AdvanceEffects(frozen ? 0.0 : seconds);
    }
};

/// A presentation on a stage of its own, torn down in the order that a battle's end takes.
class FacadeTest : public ::testing::Test {
protected:
    ~FacadeTest() override
    {
        facade.reset();
        stage->release_nodes();
        // As a battle's end does, whatever effects are still playing.
        EffectClearAll();
    }

    /// Runs frames of game time, as the battle's process does.
    void run(int frames = 1, double seconds = frame)
    {
        for (int i = 0; i < frames; ++i)
            stage->update(seconds);
    }

    implement_t& implement() const { return facade->implement(); }
    core::has_3d_t::implement_t& holder() const { return stage->holder_3d(); }

    std::shared_ptr<battle_stage_t> stage = pre_shared::make<battle_stage_t>();
    std::unique_ptr<interface_t> facade =
        std::make_unique<interface_t>(stage_t{*stage, *stage, *stage, stage->floor, {}});
};

} // namespace pellmar::Interface::testing
