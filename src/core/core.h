#pragma once

#include "core/debug_overlay.h"
#include "core/input/input_info.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "device/graphics/render_node.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class CProcess;

namespace platform {
struct WindowMessage;
}

namespace pellmar::core {

/// What all cores share about the passing of time.
struct frame_clock_t {
    double time_factor = 1.0;
    /// The next step of a core has no time and no input, so that a pause does not count.
    bool skip_one_step = false;
    /// While any of these lives, holding the skip input does not speed the game up.
    ptr_container::container_t<const void> awaited;
};

extern frame_clock_t frame_clock;

/// Adds an object to `frame_clock.awaited`, dropping those that are gone.
void sweep_weak_refs(const std::weak_ptr<const void>& object);

/// The frame of one screen: the lists of its nodes, and the order in which a frame runs them. Each
/// step serves the input nodes and then the advancer nodes; each draw prepares the draw nodes,
/// draws the scene, and draws the draw nodes over it. Make it with `pre_shared::make`.
class core_t : public pre_shared::enable_pre_shared_from_this<core_t>, noncopyable {
public:
    /// While one lives, a step goes on with timeless passes as long as they start new nodes, so
    /// that one command hands over to the next without losing a frame.
    struct advance_booster_t {
        double remaining = 0.0;
    };

    /// Draws what lies under the draw nodes. It calls `draw_ground_nodes` where those belong.
    class scene_t {
    public:
        virtual ~scene_t() = default;
        virtual void prepare_scene() = 0;
        virtual void draw_scene(const std::function<void()>& draw_ground_nodes) = 0;
    };

    explicit core_t(const std::shared_ptr<core_t>& self);
    virtual ~core_t();

    /// Runs one step. A `held` core serves its nodes with `running` clear.
    void update(double dt, bool held = false);
    /// False once no lifeline is left: the screen is over.
    bool draw();
    /// Answers 0 when it has consumed the message.
    int on_message(const platform::WindowMessage& message);

    /// The factor on time while the skip input is held.
    virtual double skip_speed() { return 5.0; }

    /// Enters a node in every list that it is fit for: advancer, draw, input and self-removing.
    template <class Node>
    std::shared_ptr<Node> add(std::shared_ptr<Node> node);

    /// Ends every self-removing node and lets go of all that the core keeps. The process does this
    /// before it releases the core, so that no node outlives the parts of a derived class.
    void release_nodes();
    /// False from `release_nodes` on: nothing should be rebuilt any more.
    bool is_live() const { return live_; }

    /// Keeps an object for as long as the core lives.
    void keep(std::shared_ptr<const void> object);
    /// Keeps an object until the next step begins or this frame is drawn.
    void release_later(std::shared_ptr<const void> object);

    /// Uses up the frame's input, and mutes a held direction for a moment, so that the key which
    /// closed a menu does not act on what lies under it.
    void take_input();
    /// Asks for one more pass over the advancer nodes, without time, in this step.
    void request_extra_pass() { extra_pass_ = true; }
    /// Makes the booster, or extends it, to last `seconds` from now.
    std::shared_ptr<advance_booster_t> make_advance_booster(double seconds);

    /// `listener` is called whenever settings may have changed, while the token lives.
    [[nodiscard]] std::shared_ptr<int> add_settings_listener(std::function<void()> listener);

    /// The step that is running, or else the last one.
    const inputter::state_t& state() const { return state_; }

    /// The process that runs the core; null for a core without one, which counts as on top.
    CProcess* process = nullptr;
    scene_t* scene = nullptr;
    /// The nearest drawable process under this core's is drawn first.
    bool draw_below = false;

    inputter::container_t inputters;
    advancer::container_t advancers;
    draw::container_t drawers;
    render::container_t renderers; ///< Run by `scene`.
    /// The screen lasts as long as any of these does.
    ptr_container::container_t<const void> lifelines;

    input_info::input_inf_t input;
    debugdraw::debug_t debug;
    suicider::container_t suiciders;

private:
    friend std::shared_ptr<void> request_mouse_cursor(core_t& core, int type);

    static void on_system_menu(bool opening, bool keep, void* core);

    void begin_step(double dt, bool held);
    void advance_nodes();
    bool is_on_top() const;
    void show_requested_cursor();

    inputter::state_t state_;
    std::vector<std::shared_ptr<const void>> kept_;
    std::vector<std::shared_ptr<const void>> released_later_;
    ptr_container::container_t<const std::function<void()>> settings_listeners_;
    ptr_container::container_t<const int> cursor_requests_;
    std::shared_ptr<advance_booster_t> booster_;
    int shown_cursor_ = 0;      ///< The requested type that is being shown, if any.
    double resume_delay_ = 0.0; ///< Until the core runs again after the system menu.
    double input_delay_ = 0.0;  ///< Until it takes input again after the window came back.
    bool system_menu_open_ = false;
    bool extra_pass_ = false;
    bool live_ = true;
};

/// Shows a mouse cursor type while the token lives; the newest request wins.
[[nodiscard]] std::shared_ptr<void> request_mouse_cursor(core_t& core, int type);

template <class Node>
std::shared_ptr<Node> core_t::add(std::shared_ptr<Node> node)
{
    if constexpr (std::is_base_of_v<advancer::node_t, Node>)
        advancers.push(node);
    if constexpr (std::is_base_of_v<draw::node_t, Node>)
        drawers.push(node);
    if constexpr (std::is_base_of_v<inputter::node_t, Node>)
        inputters.push(node);
    if constexpr (std::is_base_of_v<suicider::node_t, Node>)
        suiciders.attach(node);
    return node;
}

namespace stepping {

/// A core that a script starts and stops, and that outlasts its runs.
class core_t : public core::core_t {
public:
    using core::core_t::core_t;

    virtual void on_start() {}
    virtual void on_stop() {}

    /// How the core paces its steps.
    struct stepping_state_t {
        bool timed = false;   ///< Timed stepping is switched on.
        bool started = false; ///< Timed stepping has begun.
        float pacing = 0.0f;  ///< Seconds per timed step.
        std::uint8_t held_step_flags = 0; ///< The flags of the step the core holds.
    };
    stepping_state_t stepping;

    /// Told the id of the new active player whenever it changes.
    using player_listener_t = std::function<void(std::int32_t)>;
    /// `listener` is told while the returned token lives.
    [[nodiscard]] std::shared_ptr<const void> add_player_listener(player_listener_t listener);
    /// Tells every listener whose token lives, in the order they came; the others are dropped.
    /// Those added while it tells hear of the next change.
    void notify_player_listeners(std::int32_t id);

private:
    ptr_container::container_t<const player_listener_t> player_listeners_;
};

} // namespace stepping

} // namespace pellmar::core
