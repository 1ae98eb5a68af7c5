#include "ui/widget/menu/frame_button.h"

#include "core/core.h"
#include "core/input/mouse_cursor.h"
#include "core/nodes/inputter.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/vertices.h"
#include "device/input/di_application.h"
#include "ui/menu2/appearance.h"

#include <array>
#include <cmath>

namespace pellmar::widget::menu {
namespace {

constexpr float half_pixel = 0.5f;

/// The input clock, which the key repeat of the system runs on too.
double input_clock()
{
    const DIApplication* input = DIApplication::instance();
    return input ? input->clock : 0.0;
}

RepeatTimer::Rate repeat_rate()
{
    const DIApplication* input = DIApplication::instance();
    return input ? input->repeatRate : RepeatTimer::Rate{};
}

struct left_button_t {
    bool down = false;
    bool was_down = false;
};

left_button_t left_mouse_button()
{
    const DIApplication* input = DIApplication::instance();
    if (!input)
        return {};
    return {(input->mouse.buttons[mouse_button::left] & input_down) != 0,
            (input->mousePrevious.buttons[mouse_button::left] & input_down) != 0};
}

RECTF scaled(const RECTF& rect, D3DXVECTOR2 scale, D3DXVECTOR2 origin)
{
    return {rect.left * scale.x + origin.x - half_pixel, rect.top * scale.y + origin.y - half_pixel,
            rect.right * scale.x + origin.x - half_pixel,
            rect.bottom * scale.y + origin.y - half_pixel};
}

bool has_picture(const image_t& image)
{
    return image.texture != nullptr;
}

} // namespace

aux_button_t::repeatable_traits_t::repeatable_traits_t(std::shared_ptr<storage_t> storage)
    : storage_(storage ? std::move(storage) : std::make_shared<storage_t>())
{
}

void aux_button_t::repeatable_traits_t::press()
{
    storage_->repeating = false;
    storage_->deadline = input_clock() + repeat_rate().delay;
}

std::optional<aux_button_t::firing_t> aux_button_t::repeatable_traits_t::hold(bool inside)
{
    const double now = input_clock();
    if (!inside) {
        // Leaving the button stops the repeat; coming back waits for the delay again.
        storage_->repeating = true;
        storage_->deadline = now + repeat_rate().delay;
        return {};
    }
    if (!(now > storage_->deadline))
        return {};
    const firing_t firing{.was_repeating = storage_->repeating};
    storage_->repeating = true;
    storage_->deadline = now + repeat_rate().interval;
    return firing;
}

bool aux_button_t::repeatable_traits_t::release(bool inside)
{
    const bool fires = inside && !storage_->repeating && input_clock() <= storage_->deadline;
    storage_->deadline = std::numeric_limits<double>::infinity();
    storage_->repeating = false;
    return fires;
}

aux_button_t::aux_button_t(std::unique_ptr<traits_t> traits, images_t images, any::CAny data,
                           std::optional<hit_area_t> hit_area)
    : data(std::move(data)), traits_(std::move(traits)), idle_image_(find_imageinf(images.idle)),
      hover_image_(find_imageinf(images.hover)), pressed_image_(find_imageinf(images.pressed)),
      hit_area_(hit_area)
{
    // A menu that is built again while the button is held keeps it held.
    const std::optional<state_t> stored = traits_->stored_state();
    if (stored == state_t::pressed || stored == state_t::pressed_outside)
        state_ = *stored;
    else
        traits_->reset();
}

bool aux_button_t::was_just_released() const
{
    return shown_state_ == state_t::pressed && !is_pressed();
}

bool aux_button_t::is_under_pointer(const inputter::state_t& input) const
{
    const D3DXVECTOR2 pointer(input.cursor->x, input.cursor->y);
    if (quad_rect_ ? menu2::Contains(*quad_rect_, pointer) : left_mouse_button().down)
        return true;
    return hit_rect_ && menu2::Contains(*hit_rect_, pointer);
}

std::optional<aux_button_t::firing_t> aux_button_t::update(const inputter::state_t& input)
{
    if (!input.cursor)
        return {};
    if (is_pressed() && !has_capture_) {
        input.take_capture(); // A button that a menu before this one left held.
        has_capture_ = true;
    }
    if (!shown_state_)
        return {};
    std::optional<firing_t> firing = follow_mouse(input);

    const bool showing_pressed = is_pressed() || state_ == state_t::hover;
    if (!showing_pressed)
        cursor_request_.reset();
    else if (!cursor_request_ && input.core)
        cursor_request_ = request_mouse_cursor(*input.core, mouse_cursor::pointing);
    return firing;
}

std::optional<aux_button_t::firing_t> aux_button_t::follow_mouse(const inputter::state_t& input)
{
    const bool inside = is_under_pointer(input);
    const auto [down, was_down] = left_mouse_button();

    if (!is_pressed()) {
        if (!inside) {
            set_state(state_t::idle);
        } else if (down && !was_down) {
            input.consume();
            input.take_capture();
            has_capture_ = true;
            set_state(state_t::pressed);
            traits_->press();
        } else {
            set_state(state_t::hover);
        }
        return {};
    }
    if (down) {
        set_state(inside ? state_t::pressed : state_t::pressed_outside);
        return traits_->hold(inside);
    }
    input.release_capture();
    has_capture_ = false;
    input.consume();
    set_state(inside ? state_t::hover : state_t::idle);
    if (traits_->release(inside))
        return firing_t{};
    return {};
}

void aux_button_t::set_state(state_t state)
{
    state_ = state;
    traits_->store_state(state);
}

void aux_button_t::set_idle(const inputter::state_t& input)
{
    if (has_capture_) {
        input.release_capture();
        has_capture_ = false;
    }
    set_state(state_t::idle);
}

const image_t& aux_button_t::image_for(state_t state) const
{
    switch (state) {
    case state_t::pressed:
        if (has_picture(pressed_image_))
            return pressed_image_;
        [[fallthrough]];
    case state_t::hover:
        if (has_picture(hover_image_))
            return hover_image_;
        [[fallthrough]];
    default: return idle_image_;
    }
}

RECTF aux_button_t::place_hit_area(const frame_geometry_t& frame) const
{
    const float display_scale = static_cast<float>(AppSettings.display_scale);
    const D3DXVECTOR2 scale = hit_area_->row_units ? frame.row_unit
                                                   : D3DXVECTOR2(display_scale, display_scale);
    const D3DXVECTOR2 base(hit_area_->from_right ? frame.cells.right : frame.cells.left,
                           hit_area_->from_bottom ? frame.cells.bottom : frame.cells.top);
    return scaled(hit_area_->rect, scale, base);
}

void aux_button_t::hide()
{
    shown_state_.reset();
    quad_rect_.reset();
    hit_rect_.reset();
    cursor_request_.reset();
}

void aux_button_t::draw(const frame_geometry_t& frame)
{
    const image_t& image = image_for(state_);
    if (!has_picture(image) || !has_picture(idle_image_)) {
        hide();
        return;
    }
    shown_state_ = state_;

    const float display_scale = static_cast<float>(AppSettings.display_scale);
    const D3DXVECTOR2 scale(display_scale, display_scale);
    const D3DXVECTOR2 anchor = traits_->place(frame);
    // The places that take the clicks follow the frame at every draw, whatever the state: kept
    // from the last move that found the button idle, they would stay where a frame that moved
    // under a hovered or held button had been, and clicks there would miss it.
    quad_rect_ = scaled(idle_image_.local, scale, anchor);
    if (hit_area_)
        hit_rect_ = place_hit_area(frame);

    const RECTF quad = scaled(image.local, scale, anchor);
    const auto corners = corners_of(quad);
    const auto uvs = corners_of(image.uv);
    std::array<graphic::screen_vertex_t, 4> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {{.x = corners[i].x, .y = corners[i].y}, uvs[i].x, uvs[i].y};

    const graphic::fvf_guard fvf(graphic::screen_vertex_t::fvf);
    const graphic::sampler_filter_guard smoothing(D3DTEXF_LINEAR);
    const graphic::texture_bind_guard texture(image.texture.get());
    D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices.data(), sizeof vertices[0]);
}

D3DXVECTOR2 close_traits_t::place(const frame_geometry_t& frame) const
{
    const bool caption_above = !std::isnan(frame.top) && frame.top < frame.cells.top;
    return {frame.cells.right, caption_above ? frame.top : frame.cells.top};
}

namespace {

float middle_of(float top, float bottom)
{
    return top == bottom ? top : round_half_even_f((top + bottom) * 0.5f);
}

} // namespace

D3DXVECTOR2 left_traits_t::place(const frame_geometry_t& frame) const
{
    return {frame.cells.left, middle_of(frame.cells.top, frame.cells.bottom)};
}

D3DXVECTOR2 right_traits_t::place(const frame_geometry_t& frame) const
{
    return {frame.cells.right, middle_of(frame.cells.top, frame.cells.bottom)};
}

std::shared_ptr<button_storage_t> acquire_button_storage(std::weak_ptr<button_storage_t>& kept)
{
    std::shared_ptr<button_storage_t> storage = kept.lock();
    if (!storage)
        kept = storage = std::make_shared<button_storage_t>();
    return storage;
}

} // namespace pellmar::widget::menu
