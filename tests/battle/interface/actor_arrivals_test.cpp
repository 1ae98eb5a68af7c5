// What the presentation does with an actor as it comes and goes: the radar's list, stopped time,
// preloaded looks, and the lighting of model bodies.

#include "actor_rig.h"
#include "battle/interface/decoration/auras.h"
#include "battle/interface/hud/radar.h"
#include "data/info/unit_row.h"
#include "device/graphics/application.h"
#include "device/model/object.h"
#include "field/model.h"
#include "support/device/graphics_fixture.h"

#include <algorithm>

namespace pellmar::Interface {
namespace {

using testing::ActorTest;

constexpr std::int32_t model_look = 9;
constexpr std::int32_t off_radar_look = 10;
constexpr std::int32_t stone_look = 11;
constexpr std::int32_t own_stone_look = 12;
constexpr D3DCOLOR grey = 0xFF808080u;

class ActorArrivals : public ActorTest {
protected:
    ActorArrivals()
    {
        std::vector<actorinf_t> rows = looks();
        actorinf_t model = rows.front();
        model.id = model_look;
        model.look = look_kind::model;
        std::ranges::copy(std::string_view("crate"), model.model.begin());
        rows.push_back(model);
        actorinf_t hidden = rows.front();
        hidden.id = off_radar_look;
        hidden.flags = actorinf_t::off_radar;
        rows.push_back(hidden);
        // A model that stands still, which bodies may share.
        actorinf_t stone = model;
        stone.id = stone_look;
        std::ranges::copy(std::string_view("stone"), stone.model.begin());
        rows.push_back(stone);
        stone.id = own_stone_look;
        stone.model_flags = actorinf_t::own_mesh;
        rows.push_back(stone);
        files.add_table<actorinf_t>(u"btActor", rows);
        files.add(u"mesh\\enemy\\stone.x", R"(xof 0303txt 0032
            Frame stone { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } })");
    }

    std::vector<UNIT_ID> radar_units() const
    {
        std::vector<UNIT_ID> units;
        for (const auto& actor : implement().cockpit().radar_actors())
            if (const auto live = actor.lock())
                units.push_back(live->unit);
        return units;
    }
};

TEST_F(ActorArrivals, TheRadarListsTheActorsThatItShowsUntilTheyAreErased)
{
    cockpit_t& cockpit = implement().cockpit();
    add(unit(1));
    auto party = unit(2);
    party.radar_flag = false;
    add(party);
    add(unit(3, off_radar_look));
    add(unit(4));
    EXPECT_EQ(radar_units(), (std::vector<UNIT_ID>{1, 4}));

    const std::uint32_t changes = cockpit.radar_changes();
    const auto held = implement().find_actor(1);
    add(unit(1, testing::wide_look));
    EXPECT_EQ(radar_units(), (std::vector<UNIT_ID>{4, 1})) << "the new actor stands for its unit";
    EXPECT_NE(implement().cockpit().radar_actors().back().lock(), held);

    implement().erase_actor(4);
    EXPECT_EQ(radar_units(), (std::vector<UNIT_ID>{1}));
    EXPECT_GT(cockpit.radar_changes(), changes);
    implement().erase_actor(4);
    const std::uint32_t settled = cockpit.radar_changes();
    implement().erase_actor(4);
    EXPECT_EQ(cockpit.radar_changes(), settled) << "nothing more to forget";
}

TEST_F(ActorArrivals, TheRadarListsTheLeaderAndItsFriendsThoughTheyStandOffItOtherwise)
{
    auto leader = unit(1);
    leader.kind = marker_kind::player;
    leader.radar_flag = false;
    auto friend_ = unit(2);
    friend_.kind = marker_kind::companion;
    friend_.radar_flag = false;
    const auto shown = add(leader);
    add(friend_);
    EXPECT_EQ(radar_units(), (std::vector<UNIT_ID>{1, 2})) << "the map shows where the party is";
    EXPECT_FALSE(shown->on_radar) << "in stopped time the party moves on";
}

TEST_F(ActorArrivals, TheRadarMarksOnlyTheActorsOfItsList)
{
    stage->floor.build_plain_floor({16, 16});
    auto radar = std::make_shared<radar_t>(implement());
    radar->set_mode(radar_mode::small);
    auto party = unit(2);
    party.radar_flag = false;
    for (const auto& init : {unit(1), party, unit(3, off_radar_look)})
        add(init)->radar.shown = true;
    radar->build(10.0f, {});
    EXPECT_EQ(radar->vertices().size(), 4u) << "one mark";
    implement().erase_actor(1);
    radar->build(10.0f, {});
    EXPECT_TRUE(radar->vertices().empty());
}

TEST_F(ActorArrivals, AnActorThatComesWhileTimeStandsStillStandsStillToo)
{
    token_t stopped;
    facade->driver_a()->push(facade->the_world([&](token_t holder) { stopped = holder; }));
    const auto late = add(unit(1));
    EXPECT_TRUE(late->inverted());
    auto unseen = unit(2);
    unseen.visible = false;
    EXPECT_FALSE(add(unseen)->inverted()) << "only one that is shown";
    stopped.reset();
    run();
    EXPECT_FALSE(late->inverted());
    EXPECT_FALSE(add(unit(3))->inverted());
}

TEST_F(ActorArrivals, AHolderKeepsTheShownActorOfItsUnitStillWhileItLives)
{
    const auto shown = add(unit(1));
    auto unseen = unit(2);
    unseen.visible = false;
    const auto hidden = add(unseen);
    const auto other = add(unit(3));
    auto holder = std::make_shared<int>(0);
    for (const UNIT_ID held : {1, 2, 9})
        facade->driver_a()->push(facade->hold_actor(held, holder));
    facade->driver_a()->push(facade->hold_actor(3, nullptr));
    run();
    EXPECT_TRUE(shown->inverted());
    EXPECT_FALSE(hidden->inverted()) << "only one that is shown";
    EXPECT_FALSE(other->inverted()) << "no holder, no hold";
    holder.reset();
    run();
    EXPECT_FALSE(shown->inverted());
}

TEST_F(ActorArrivals, ALookIsPreloadedOnceAndAUnitTypeByItsLook)
{
    implement().preload(testing::plain_look);
    const puppet::puppet_t* body = implement().preloaded(testing::plain_look);
    ASSERT_NE(body, nullptr);
    implement().preload(std::vector<std::int32_t>{testing::plain_look, 77});
    EXPECT_EQ(implement().preloaded(testing::plain_look), body) << "one body a look";
    EXPECT_EQ(implement().preloaded(77), nullptr);
    EXPECT_FLOAT_EQ(body->impl->position.y, -1000.0f);

    std::vector<info::unitinf_t> types(2);
    types[0].id = 0x21000005;
    types[0].look_id = testing::fixed_look;
    types[1].id = testing::wide_look;
    types[1].look_id = category_id::own_look;
    files.add_table<info::unitinf_t>(u"btUnit", types);
    facade->preload_unit(0x21000005);
    facade->preload_unit(testing::wide_look);
    facade->preload_unit(12345);
    EXPECT_NE(implement().preloaded(testing::fixed_look), nullptr);
    EXPECT_NE(implement().preloaded(testing::wide_look), nullptr) << "a type of its own look";
}

/// Counts its steps.
struct counted_aura_t final : aura_i {
    void update(double dt) override
    {
        ++steps;
        seconds += dt;
    }
    int steps = 0;
    double seconds = 0.0;
};

TEST_F(ActorArrivals, ThePrerollRunsTheResidentAurasASecondAheadInThirtieths)
{
    auto aura = std::make_shared<counted_aura_t>();
    auto gone = std::make_shared<counted_aura_t>();
    resident_auras().add(aura);
    resident_auras().add(gone);
    gone.reset();
    const std::uint32_t mask = EffectSystem.updateMask;
    facade->driver_a()->push(facade->fast_forward_effects());
    EXPECT_EQ(aura->steps, 30);
    EXPECT_NEAR(aura->seconds, 1.0, 1e-9);
    EXPECT_EQ(EffectSystem.updateMask, mask);

    facade->driver_a()->push(facade->fast_forward_effects());
    EXPECT_EQ(aura->steps, 60) << "each run goes a second further";
}

class ModelLighting : public ActorArrivals {
protected:
    ModelLighting() { holder().base_ambient = holder().ambient = grey; }

    /// One stage of a model's drawing, as the puppet reports it.
    static bool stage(const actor_t& actor, bool begins)
    {
        puppet::model_render_callback_param_t param;
        param.owner = actor.puppet.get();
        param.begins = begins;
        param.stage = 1;
        return actor.puppet->impl->render_callback(param);
    }

    HeadlessGraphics graphics;
    platform::GraphicsDevice& device = graphics.device();
};

TEST_F(ModelLighting, AModelDrawsWithoutTheDarkScreensLightAndInTheScenesOwnAmbient)
{
    const auto model = add(unit(1, model_look));
    ASSERT_TRUE(model->puppet->impl->render_callback);
    EXPECT_FALSE(add(unit(2))->puppet->impl->render_callback) << "a sprite is no model";

    device.SetRenderState(D3DRS_AMBIENT, 0xFF404040u);
    EXPECT_FALSE(stage(*model, true));
    EXPECT_EQ(device.GetRenderState(D3DRS_AMBIENT), 0xFF404040u) << "no dark screen, no change";

    implement().cockpit().dark(1, 0.5f);
    run(60);
    const dark_light_t dark = implement().cockpit().dark_light();
    ASSERT_TRUE(dark.enabled);
    const auto slot = static_cast<std::uint32_t>(dark.slot);
    device.LightEnable(slot, true);
    device.LightEnable(slot + 1, true);
    EXPECT_FALSE(stage(*model, true));
    EXPECT_FALSE(device.GetLightEnable(slot));
    EXPECT_TRUE(device.GetLightEnable(slot + 1)) << "other lights shine on it";
    EXPECT_EQ(device.GetRenderState(D3DRS_AMBIENT), grey);
    EXPECT_FALSE(stage(*model, false));
    EXPECT_TRUE(device.GetLightEnable(slot));
    EXPECT_EQ(device.GetRenderState(D3DRS_AMBIENT), 0xFF404040u);

    // A light that is off already, and the scene's own colour, are left as they are.
    device.LightEnable(slot, false);
    device.SetRenderState(D3DRS_AMBIENT, grey);
    stage(*model, true);
    stage(*model, false);
    EXPECT_FALSE(device.GetLightEnable(slot));
    EXPECT_EQ(device.GetRenderState(D3DRS_AMBIENT), grey);
}

TEST_F(ModelLighting, ABodyThatIsGivenUpNoLongerAsksForTheActor)
{
    const auto model = add(unit(1, model_look));
    const std::shared_ptr<puppet::puppet_t> old_body = model->puppet;
    model->change_look(model_look, 2.0f, 1.0f, marker_kind::none);
    ASSERT_NE(model->puppet, old_body);
    EXPECT_FALSE(old_body->impl->render_callback);
    EXPECT_TRUE(model->puppet->impl->render_callback);
}

TEST_F(ModelLighting, AModelMarkedAsItsHoldersOwnSharesItsMeshesWithNoOtherBody)
{
    const auto meshes = [&](UNIT_ID id, std::int32_t look) {
        const auto actor = add(unit(id, look));
        CModel* model = actor->puppet->body().model();
        return model ? model->object().get() : nullptr;
    };
    const D3DObject* shared = meshes(1, stone_look);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(meshes(2, stone_look), shared) << "unmarked bodies of one file share it";
    const D3DObject* own = meshes(3, own_stone_look);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_NE(meshes(4, own_stone_look), own);
}

} // namespace
} // namespace pellmar::Interface
