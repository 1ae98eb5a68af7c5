#include "battle/stratum/floor_handle.h"
#include "battle/stratum/floor_scene.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "device/graphics/application.h"
#include "device/graphics/state_guards.h"
#include "field/field_map.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/field/field_frame.h"

#include <cstdlib>
#include <set>

namespace pellmar::stratum {
namespace {

class FloorScene : public GraphicsTest {
protected:
    FloorScene() : GraphicsTest(1280, 720)
    {
        SIZE size;
        floor.build_floor({}, floor_mode::random, 3, size);
    }

    void draw()
    {
        const graphic::state_guard_t flat;
        support::render_field(settings);
        draw_nodes.prepare({});
        draw_nodes.draw({});
        floor->radar().draw_radar(6, 0);
    }

    /// With WENDREL_SCREENSHOTS set to a folder, the frame is also written there as a PNG.
    void save(const std::string& name) const
    {
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(save_png(std::string(folder) + "/floor_" + name + ".png"));
        }
    }

    support::sample_files_t sample;
    draw::container_t draw_nodes;
    advancer::container_t advance_nodes;
    floor_handle_t floor{draw_nodes, advance_nodes};
    FieldSettings settings;
    std::vector<std::shared_ptr<CFieldMap>> models;
};

TEST_F(FloorScene, EachSetOfTheSampleCoversTheViewAndShowsItsGuides)
{
    for (const char* name : {"hollow", "vault"}) {
        models.clear();
        ASSERT_TRUE(load_floor_scene(*floor, settings, models, {}, 1, name));
        EXPECT_TRUE(floor->field.field_flags & fieldinf_t::wide_ring);
        // Every cell of the floor and of the rock around it has a piece of its own, standing on
        // it, and one model of each file draws that file's pieces, each once.
        const grid_rect_t inner = floor->bounds().grown(-1);
        const auto cells = std::size_t(inner.x1 - inner.x0 + 14) * (inner.z1 - inner.z0 + 10);
        std::set<std::pair<float, float>> grounds;
        std::size_t drawers = 0, copies = 0;
        for (const auto& piece : models) {
            const D3DXVECTOR3 at = piece->model->world_matrix().translation();
            if (at.y == -0.05f)
                grounds.insert({at.x, at.z});
            drawers += !piece->model->copies.empty();
            copies += piece->model->copies.size();
        }
        EXPECT_EQ(grounds.size(), cells) << name;
        EXPECT_EQ(copies, models.size()) << name;
        EXPECT_LT(drawers, 50u) << name;

        const grid_rect_t room = floor->room_rect(0);
        settings.camera.position = rect_to_world(room);
        settings.background.color = 0xFFFF00FF;
        floor->forget_map();
        draw();
        const platform::Image bare = frame();
        EXPECT_EQ(count_pixels(bare, 0xFFFF00FF), 0) << name;

        floor->reveal_all_floor_cells();
        for (const horizontal_t at : room)
            floor->mark_seen(at, 0);
        overlays_t& overlays = floor->overlays();
        const grid_rect_t unit = grid_rect_t::square(room.first() + horizontal_t{1, 1});
        const overlay_ptr guides[] = {overlays.grid_lines(),
                                      overlays.make_grid_dir(unit, dir::east),
                                      overlays.make_grid_enclosed(unit),
                                      overlays.cell_boxes({grid_index(room.last())}, 0x80FF4000)};
        draw();
        save(name);
        const D3DXVECTOR3 box =
            D3DXVec3Project(grid_to_world(room.last()), device().GetViewport(),
                            D3DApplication::Get()->view * D3DApplication::Get()->projection);
        EXPECT_GT(red_of(pixel(box.x, box.y)), red_of(bare.at(box.x, box.y)) + 10);
        const RECTF radar = floor->radar().destination;
        const grid_point_t middle = rect_center(room);
        EXPECT_GT(blue_of(pixel(radar.left + 6 * middle.x, radar.top + 6 * middle.z)), 0x9c);
    }
}

TEST_F(FloorScene, AMissingSetLeavesABareFloorAndAUsableCamera)
{
    EXPECT_FALSE(load_floor_scene(*floor, settings, models, {}, 0, "nowhere"));
    EXPECT_TRUE(models.empty());
    EXPECT_EQ(settings.camera.zoom, 70);
}

} // namespace
} // namespace pellmar::stratum
