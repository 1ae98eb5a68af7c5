#pragma once

#include "platform/gfx/rect_f.h"
#include "platform/math/vector.h"
#include "ui/any.h"
#include "ui/widget/images.h"

#include <limits>
#include <memory>
#include <optional>

namespace pellmar::inputter {
struct state_t;
}

namespace pellmar::widget::menu {

/// Where a widget menu stands, as its buttons need to know it; in screen pixels.
struct frame_geometry_t {
    RECTF cells;          ///< The menu without its caption.
    float top = 0;        ///< Of the caption, when there is one.
    D3DXVECTOR2 row_unit; ///< Half the font's size, and the height of a row.
};

/// A picture on a widget menu's frame that can be clicked.
class aux_button_t {
public:
    enum class state_t { idle, hover, pressed, pressed_outside };

    /// That a button has acted.
    struct firing_t {
        bool was_repeating = false;
    };

    /// Where a button stands and when it acts.
    class traits_t {
    public:
        virtual ~traits_t() = default;

        virtual D3DXVECTOR2 place(const frame_geometry_t& frame) const = 0;
        virtual void press() {}
        virtual std::optional<firing_t> hold(bool /*inside*/) { return {}; }
        virtual bool release(bool inside) = 0;
        virtual void reset() {}
        virtual void store_state(state_t /*state*/) {}
        virtual std::optional<state_t> stored_state() const { return {}; }
    };

    /// Acts when it is released under the pointer.
    class single_traits_t : public traits_t {
    public:
        bool release(bool inside) override { return inside; }
    };

    /// Acts like a key: once for a click, and again and again while it is held.
    class repeatable_traits_t : public traits_t {
    public:
        /// Handed from a menu to the one that replaces it, so that a held button goes on repeating.
        struct storage_t {
            std::optional<state_t> value;
            double deadline = std::numeric_limits<double>::infinity();
            bool repeating = false;
        };

        explicit repeatable_traits_t(std::shared_ptr<storage_t> storage = nullptr);

        void press() override;
        std::optional<firing_t> hold(bool inside) override;
        bool release(bool inside) override;
        void reset() override { *storage_ = {}; }
        void store_state(state_t state) override { storage_->value = state; }
        std::optional<state_t> stored_state() const override { return storage_->value; }

    private:
        std::shared_ptr<storage_t> storage_;
    };

    /// Ids of the image table.
    struct images_t {
        int idle = 0;
        int hover = 0;
        int pressed = 0;
    };

    /// A second place where the button can be clicked, in design units from a corner of the cells.
    struct hit_area_t {
        RECTF rect;
        bool from_right = false;
        bool from_bottom = false;
        bool row_units = false; ///< `rect` counts half font sizes across and rows down.
    };

    aux_button_t(std::unique_ptr<traits_t> traits, images_t images, any::CAny data,
                 std::optional<hit_area_t> hit_area);

    /// Follows the mouse. A button that has not been drawn does nothing.
    std::optional<firing_t> update(const inputter::state_t& input);
    /// Ends a press without acting.
    void set_idle(const inputter::state_t& input);
    void draw(const frame_geometry_t& frame);
    void hide();

    state_t state() const { return state_; }
    const std::optional<hit_area_t>& hit_area() const { return hit_area_; }
    /// It was drawn pressed, and no longer is.
    bool was_just_released() const;

    any::CAny data; ///< What the button's callback is given.
    /// For the close button of a menu that decides on a click anywhere: that click, when it is on
    /// the button, cancels instead.
    bool decide_as_cancel = false;

private:
    bool is_pressed() const { return state_ >= state_t::pressed; }
    bool is_under_pointer(const inputter::state_t& input) const;
    std::optional<firing_t> follow_mouse(const inputter::state_t& input);
    void set_state(state_t state);
    const image_t& image_for(state_t state) const;
    RECTF place_hit_area(const frame_geometry_t& frame) const;

    std::unique_ptr<traits_t> traits_;
    image_t idle_image_;
    image_t hover_image_;
    image_t pressed_image_;
    std::optional<hit_area_t> hit_area_;

    state_t state_ = state_t::idle;
    std::optional<state_t> shown_state_; ///< None while it does not show.
    /// Where it can be clicked. They are taken from the idle picture, so that they hold still.
    std::optional<RECTF> quad_rect_;
    std::optional<RECTF> hit_rect_;
    std::shared_ptr<void> cursor_request_;
    bool has_capture_ = false;
};

/// At the top right corner.
struct close_traits_t : aux_button_t::single_traits_t {
    static constexpr aux_button_t::images_t images{1021, 1022, 1023};

    D3DXVECTOR2 place(const frame_geometry_t& frame) const override;
};

/// Halfway down the left edge.
struct left_traits_t : aux_button_t::repeatable_traits_t {
    static constexpr aux_button_t::images_t images{1026, 1027, 1028};

    using repeatable_traits_t::repeatable_traits_t;
    D3DXVECTOR2 place(const frame_geometry_t& frame) const override;
};

/// Halfway down the right edge.
struct right_traits_t : aux_button_t::repeatable_traits_t {
    static constexpr aux_button_t::images_t images{1029, 1030, 1031};

    using repeatable_traits_t::repeatable_traits_t;
    D3DXVECTOR2 place(const frame_geometry_t& frame) const override;
};

using button_storage_t = aux_button_t::repeatable_traits_t::storage_t;

/// The storage that `kept` names, or else a new one, which it then names. Take it while the old
/// menu still lives.
std::shared_ptr<button_storage_t> acquire_button_storage(std::weak_ptr<button_storage_t>& kept);

} // namespace pellmar::widget::menu
