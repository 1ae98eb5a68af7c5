#include "ui/widget/menu/frame_button.h"

#include "core/input/input_info.h"
#include "core/nodes/inputter.h"
#include "corex/app_settings.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using pellmar::widget::menu::acquire_button_storage;
using pellmar::widget::menu::aux_button_t;
using pellmar::widget::menu::button_storage_t;
using pellmar::widget::menu::close_traits_t;
using pellmar::widget::menu::frame_geometry_t;
using pellmar::widget::menu::left_traits_t;
using pellmar::widget::menu::right_traits_t;
using platform::MouseButton;
using state_t = aux_button_t::state_t;

/// A node that stands for the menu in the input tree, so that the mouse capture has an owner.
struct owner_t : pellmar::inputter::node_t {
    void on_input(const pellmar::inputter::state_t&) override {}
};

/// Buttons on the frame of a menu whose cells cover (400, 200) to (800, 500), with the sample's
/// pictures, a mouse and a clock of 1/8 s frames.
class FrameButtonTest : public testing::Test {
protected:
    static constexpr double frame_time = 0.125;

    FrameButtonTest()
    {
        AppSettings = {};
        DIApplication::instance()->repeatRate = {.delay = 0.5, .interval = 0.2};
        state.capture = &capture;
        state.served = owner;
    }
    ~FrameButtonTest() override { AppSettings = {}; }

    /// Moves the pointer, takes the frame's input and lets the button see it.
    std::optional<aux_button_t::firing_t> frame(aux_button_t& button, POINT at)
    {
        host.move_pointer(at);
        rig.frame(frame_time);
        cursor.x = static_cast<float>(at.x);
        cursor.y = static_cast<float>(at.y);
        state.cursor = &cursor;
        state.pending = true;
        const auto firing = button.update(state);
        button.draw(geometry);
        return firing;
    }

    /// The frames, counted from 0, in which the button acted, with the left button down as `held`
    /// says.
    std::vector<int> firings(aux_button_t& button, const std::vector<POINT>& path,
                             const std::vector<bool>& held)
    {
        std::vector<int> fired;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const bool was = i > 0 && held[i - 1];
            if (held[i] && !was)
                host.press_button(MouseButton::left);
            if (!held[i] && was)
                host.release_button(MouseButton::left);
            if (frame(button, path[i]))
                fired.push_back(static_cast<int>(i));
        }
        return fired;
    }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};

    std::shared_ptr<owner_t> owner = std::make_shared<owner_t>();
    std::weak_ptr<pellmar::inputter::node_t> capture;
    pellmar::input_info::cursor_t cursor;
    pellmar::inputter::state_t state;
    frame_geometry_t geometry{.cells = {400, 200, 800, 500},
                              .top = std::nanf(""),
                              .row_unit = {12, 30}};

    static constexpr POINT on_close{805, 195};
    static constexpr POINT on_left{385, 350};
    static constexpr POINT away{600, 600};
};

aux_button_t make_close()
{
    return aux_button_t(std::make_unique<close_traits_t>(), close_traits_t::images, 7, {});
}

aux_button_t make_left(std::shared_ptr<button_storage_t> storage = nullptr)
{
    return aux_button_t(std::make_unique<left_traits_t>(std::move(storage)), left_traits_t::images,
                        {}, {});
}

TEST_F(FrameButtonTest, TheCloseButtonActsOnlyWhenReleasedOverIt)
{
    aux_button_t close = make_close();
    frame(close, away); // Drawn once, so that it knows where it is.
    EXPECT_EQ(close.state(), state_t::idle);

    EXPECT_THAT(firings(close, {on_close, on_close, on_close, on_close}, {false, true, true, false}),
                testing::ElementsAre(3));
    EXPECT_EQ(close.state(), state_t::hover);
    EXPECT_TRUE(capture.expired()) << "the release lets the mouse go";

    EXPECT_THAT(firings(close, {on_close, away, away}, {true, true, false}), testing::IsEmpty());
    EXPECT_EQ(close.state(), state_t::idle);
}

TEST_F(FrameButtonTest, APressTakesTheMouseAndTheFramesInput)
{
    aux_button_t close = make_close();
    frame(close, away);
    frame(close, on_close);
    EXPECT_EQ(close.state(), state_t::hover);
    host.press_button(MouseButton::left);
    frame(close, on_close);
    EXPECT_EQ(close.state(), state_t::pressed);
    EXPECT_FALSE(state.pending);
    EXPECT_EQ(capture.lock(), owner);

    frame(close, away);
    EXPECT_EQ(close.state(), state_t::pressed_outside);
    close.set_idle(state);
    EXPECT_EQ(close.state(), state_t::idle);
    EXPECT_TRUE(capture.expired());
}

TEST_F(FrameButtonTest, AHiddenOrUndrawnButtonCannotBeClicked)
{
    aux_button_t close = make_close();
    host.press_button(MouseButton::left);
    host.move_pointer(on_close);
    rig.frame();
    cursor = {.x = on_close.x, .y = on_close.y};
    state.cursor = &cursor;
    state.pending = true;
    EXPECT_FALSE(close.update(state));
    EXPECT_EQ(close.state(), state_t::idle);

    close.draw(geometry);
    close.hide();
    EXPECT_FALSE(close.update(state));
    EXPECT_EQ(close.state(), state_t::idle);
    EXPECT_TRUE(state.pending);
}

TEST_F(FrameButtonTest, HoldingAPageButtonRepeatsLikeAKey)
{
    aux_button_t left = make_left();
    frame(left, away);
    // Pressed in frame 1 at 0.375 s: the delay of 0.5 s has passed in frame 6 (1 s), and then
    // every 0.2 s. The release after repeats does nothing more.
    const std::vector<POINT> path(12, on_left);
    std::vector<bool> held(12, true);
    held[0] = held[11] = false;
    EXPECT_THAT(firings(left, path, held), testing::ElementsAre(6, 8, 10));
}

TEST_F(FrameButtonTest, AClickOnAPageButtonActsOnceOnRelease)
{
    aux_button_t left = make_left();
    frame(left, away);
    EXPECT_THAT(firings(left, {on_left, on_left, on_left, on_left}, {false, true, true, false}),
                testing::ElementsAre(3));
}

TEST_F(FrameButtonTest, LeavingAHeldButtonStopsItsRepeatAndComingBackWaitsAgain)
{
    aux_button_t left = make_left();
    frame(left, away);
    std::vector<POINT> path{on_left, on_left, away, away};
    path.resize(12, on_left);
    std::vector<bool> held(12, true);
    held[0] = held[11] = false;
    // Re-armed in frame 3 (0.625 s) and back inside in frame 4: it acts in frames 8 and 10, and
    // the release counts for nothing, as the button was repeating.
    EXPECT_THAT(firings(left, path, held), testing::ElementsAre(8, 10));
}

TEST_F(FrameButtonTest, AMenuBuiltAgainKeepsAHeldButtonRepeating)
{
    std::weak_ptr<button_storage_t> kept;
    std::vector<int> fired;
    auto left = std::make_optional(make_left(acquire_button_storage(kept)));
    frame(*left, away);
    host.press_button(MouseButton::left);
    frame(*left, on_left);
    frame(*left, on_left);
    EXPECT_EQ(left->state(), state_t::pressed);

    // The owner takes the storage for the new menu while the old one still lives.
    auto storage = acquire_button_storage(kept);
    left.reset();
    capture.reset();
    aux_button_t again = make_left(std::move(storage));
    EXPECT_EQ(again.state(), state_t::pressed);
    frame(again, on_left); // The first frame draws it; it acts from the next one.
    EXPECT_EQ(capture.lock(), owner);
    for (int i = 0; i < 6; ++i)
        if (frame(again, on_left))
            fired.push_back(i);
    EXPECT_THAT(fired, testing::ElementsAre(2, 4)) << "the first repeat 0.5 s after the press";
}

TEST_F(FrameButtonTest, AStorageIsHandedOnOnlyWhileSomeoneHoldsIt)
{
    std::weak_ptr<button_storage_t> kept;
    const auto first = acquire_button_storage(kept);
    EXPECT_EQ(acquire_button_storage(kept), first);
    const button_storage_t fresh = *first;
    EXPECT_FALSE(fresh.value);
    EXPECT_TRUE(std::isinf(fresh.deadline));
}

TEST_F(FrameButtonTest, AHitAreaCanBeClickedAsWellAsThePicture)
{
    // One row above the cells, from 4.75 to 1.25 half font sizes left of their right edge.
    aux_button_t right(std::make_unique<right_traits_t>(), right_traits_t::images, {},
                       aux_button_t::hit_area_t{.rect = {-4.75f, -1.25f, -1.25f, 0.0f},
                                                .from_right = true,
                                                .row_units = true});
    frame(right, away);
    EXPECT_THAT(firings(right, {{760, 180}, {760, 180}, {760, 180}}, {true, true, false}),
                testing::ElementsAre(2));
    EXPECT_THAT(firings(right, {{760, 205}, {760, 205}, {760, 205}}, {true, true, false}),
                testing::IsEmpty());
    EXPECT_THAT(firings(right, {{815, 350}, {815, 350}, {815, 350}}, {true, true, false}),
                testing::ElementsAre(2));
}

TEST_F(FrameButtonTest, ButtonsStandAtTheCornerAndHalfwayDownTheSides)
{
    const frame_geometry_t uneven{.cells = {400, 200, 800, 501}, .top = 170, .row_unit = {12, 30}};
    EXPECT_EQ(close_traits_t().place(uneven), D3DXVECTOR2(800, 170));
    EXPECT_EQ(left_traits_t().place(uneven), D3DXVECTOR2(400, 350)) << "350.5, halves to even";
    EXPECT_EQ(right_traits_t().place(uneven), D3DXVECTOR2(800, 350));
    const frame_geometry_t flat{.cells = {400, 200, 800, 200}, .top = std::nanf(""), .row_unit = {}};
    EXPECT_EQ(close_traits_t().place(flat), D3DXVECTOR2(800, 200));
    EXPECT_EQ(right_traits_t().place(flat), D3DXVECTOR2(800, 200));
}

TEST_F(FrameButtonTest, AButtonShowsItsPictureForItsState)
{
    aux_button_t close = make_close();
    graphics.clear(0xFF000000);
    frame(close, away);
    const D3DCOLOR idle = graphics.pixel(810, 180);
    frame(close, on_close);
    const D3DCOLOR hover = graphics.pixel(810, 180);
    EXPECT_NE(idle, 0xFF000000);
    EXPECT_NE(idle, hover);
}

} // namespace
