#pragma once

// The presentation drawn to a headless screen at the size of the test's parameter. With
// WENDREL_SCREENSHOTS set to a folder, `save` also writes the screen there as a PNG, to be
// looked at.

#include "battle/interface/actor/actor.h"
#include "facade_rig.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"

#include <string>
#include <vector>

namespace pellmar::Interface::testing {

struct screen_size_t {
    int width;
    int height;
};

/// A wide screen and one that is not 16:9, so that the letterbox shows.
inline const auto screen_sizes =
    ::testing::Values(screen_size_t{1280, 720}, screen_size_t{800, 600});

/// Names a test by its screen size, as "1280x720".
std::string screen_size_name(const ::testing::TestParamInfo<screen_size_t>& info);

inline constexpr D3DCOLOR grass = 0xFF4F7A4A;
/// The sample's one model, which serves as friend and foe alike.
inline constexpr std::int32_t capling = 130;

class ScreenTest : public FacadeTest, public ::testing::WithParamInterface<screen_size_t> {
protected:
    ScreenTest();
    /// The actors read their looks from the sample and the effects draw with the screen's
    /// textures, so the presentation goes before either.
    ~ScreenTest() override;

    /// A floor of 16 x 16 cells under the camera, seen as the field's `settings` set it.
    void build_field(const char* settings);
    std::shared_ptr<actor_t> add(UNIT_ID unit, horizontal_t cell, marker_kind_t kind,
                                 std::int32_t look = capling);

    /// One frame of the battle: the screen cleared to grass, a step of the core, and its draw.
    virtual void draw_frame();
    void frames(int count);

    /// A pixel of the screen, from a point of the 1280 x 720 design screen.
    D3DCOLOR at(float x, float y) const;
    /// Writes the screen as NAME_WIDTHxHEIGHT.png when WENDREL_SCREENSHOTS names a folder.
    void save(const std::string& name) const;

    cockpit_t& cockpit() const { return implement().cockpit(); }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics;
    support::sample_files_t sample;
    std::vector<std::shared_ptr<actor_t>> actors;
};

} // namespace pellmar::Interface::testing
