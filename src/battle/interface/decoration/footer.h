#pragma once

#include "battle/interface/decoration/rolling_value.h"
#include "battle/interface/types.h"
#include "battle/interface/weak_list.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/inputter.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The plate under a unit's feet: its name, or an HP bar, for some kinds with the number.

namespace pellmar::core {
class core_t;
}

namespace pellmar::widget {
class font_text_t;
class image_box_t;
class image_gauge_t;
} // namespace pellmar::widget

namespace pellmar::Interface {

class actor_t;
struct actorinf_t;

class footer_t final : public draw::has_children_t, noncopyable {
public:
    /// Whether footers are shown at all: by the setting, the skip input or a revealer.
    class input_t final : public inputter::node_t {
    public:
        explicit input_t(core::core_t& core) : core(&core) {}

        void on_input(const inputter::state_t& state) override;
        /// The one of this core, made if need be.
        static std::shared_ptr<input_t> shared(core::core_t& core);

        bool show = false;
        core::core_t* core;
    };

    /// A part that makes its widgets only while it is visible.
    class drawer_t {
    public:
        virtual ~drawer_t() = default;
        virtual bool has_widget() const = 0;
        virtual void clear() = 0;
        /// True when it made widgets; kind 0 hides them.
        virtual bool update(footer_t& footer, marker_kind_t kind) = 0;

        bool dirty = true;
    };

    class text_t;
    class hp_t;

    struct visibility_t {
        bool visible = false;
        input_t* source = nullptr;
        bool revealed = false;
    };

    footer_t(const std::shared_ptr<footer_t>& self, core::core_t& core,
             const std::shared_ptr<actor_t>& actor, marker_kind_t kind);
    ~footer_t() override;

    void set_text(const wstring_t& text);
    void show_text(const wstring_t& text, bool small, std::int32_t colour);
    void set_hp(const actorinf_t& info, bool pinch, double hp, double max_hp);

    /// Footers are shown while any revealer lives.
    static void add_revealer(const watch_t& revealer);
    /// Party HP bars stay hidden while any of these lives.
    static watch_list_t& hp_plate_suppressors();
    void suppress_hp();

    const marker_kind_t kind;
    const bool always_on;
    const bool hp_number;
    const bool needs_reveal;

    const std::shared_ptr<text_t>& text() const { return text_; }
    const std::shared_ptr<hp_t>& hp() const { return hp_; }
    bool hp_suppressed() const { return hp_suppressed_; }

private:
    void prepare(const draw::context_t& parent) override;
    void place(const actor_t& actor);
    bool refresh(visibility_t& slot, drawer_t* drawer);
    void sort_children();
    bool revealed() const;

    std::weak_ptr<actor_t> actor_;
    const std::int32_t* reveal_flags_;
    core::core_t& core_;
    std::shared_ptr<input_t> input_;
    visibility_t text_slot_;
    std::shared_ptr<text_t> text_;
    visibility_t hp_slot_;
    std::shared_ptr<hp_t> hp_;
    bool hp_suppressed_ = false;
    float screen_x_ = 0;
    float screen_y_ = 0;
    bool bone_placed_ = false;
};

class footer_t::text_t final : public drawer_t {
public:
    bool has_widget() const override { return widget != nullptr; }
    void clear() override;
    bool update(footer_t& footer, marker_kind_t kind) override;

    std::shared_ptr<widget::font_text_t> widget;
    wstring_t text;
    std::int32_t colour = -1;
    bool small = false;
};

class footer_t::hp_t final : public drawer_t, public advancer::node_t, noncopyable {
public:
    bool has_widget() const override { return gauge != nullptr; }
    void clear() override;
    bool update(footer_t& footer, marker_kind_t kind) override;
    void advance(const advancer::state_t& state) override;

    rolling_value_t percent;
    bool pinch = false;
    std::shared_ptr<widget::image_box_t> frame;
    std::shared_ptr<widget::image_gauge_t> gauge;
};

} // namespace pellmar::Interface
