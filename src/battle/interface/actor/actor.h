#pragma once

#include "battle/interface/actor/actor_init.h"
#include "battle/interface/actor/informer.h"
#include "battle/interface/actor/look_maker.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/actor/marker.h"
#include "core/pre_shared.h"
#include "corex/basic_string.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace pellmar::battle::act {
struct footer_value_t;
}

namespace pellmar::suicider {
class node_t;
}

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

class conditions_t;
class footer_t;

/// One unit or floor object as the player sees it: a body, and all that is done to that body or
/// hung on it. Only the presentation's map of actors should hold one for long.
class actor_t final : public pre_shared::enable_pre_shared_from_this<actor_t>,
                      public action_informer_t,
                      noncopyable {
public:
    class connect_bogey_t;
    class fader_t;
    class floating_t;
    class hug_t;

    actor_t(const std::shared_ptr<actor_t>& self, implement_t& owner, const unit_actor_init_t& init,
            const actorinf_t& info);
    ~actor_t() override;

    core::core_t& core() const;

    const actorinf_t* info() const override { return info_; }
    const D3DXVECTOR3& center() const override { return center_; }
    const D3DXVECTOR3& position() const override { return position_; }
    D3DXVECTOR2 body_scale() const override;
    float radius() const override;
    float height() const override;
    float base_scale() const override { return base_scale_; }
    float body_factor() const override;

    // Place and facing

    /// High above the floor the actor fades.
    void set_position(const D3DXVECTOR3& position);
    /// To be called when `extent_offset` has changed.
    void update_center();
    /// Notes the cell, and its room, for the radar.
    void set_cell(horizontal_t cell);
    /// Where the body is shown: its centre, unless it is being carried.
    D3DXVECTOR3 shown_point() const;
    bool is_moving() const { return busy_tokens.any(); }

    float yaw() const { return yaw_; }
    float tilt() const { return tilt_; }
    /// These turn the body too if it `follows_facing`, with `refresh` at once. NaN is ignored.
    void set_yaw(float yaw, bool refresh = false);
    void set_tilt(float tilt, bool refresh = false);
    /// False for a look of fixed orientation, and while the actor is carried.
    bool follows_facing() const;

    // Size and opacity

    /// Before the factors.
    float scale() const { return scale_; }
    void set_scale(float scale);
    /// Gets there in `duration` seconds.
    void scale(float target, double duration);
    /// A factor on the scale that counts while it is held. Call `refresh_scale` after changing or
    /// dropping it.
    [[nodiscard]] std::shared_ptr<float> add_scale_factor(float factor);
    void refresh_scale();

    /// A factor on the body's opacity that counts while it is held.
    [[nodiscard]] std::shared_ptr<double> add_shared_value(double value);
    void set_visible(bool show, bool at_once);
    void time_alpha(double to, double end, double ramp, double back);
    void show(const fade_request_t& request);
    void hide(const fade_request_t& request, double alpha);
    /// Whether a request to hide is in force.
    bool is_hidden_on_request() const;

    // The body

    /// Builds a new body if need be, which takes over all that the old one had.
    void change_look(std::int32_t look_id, float base_scale, float look_alpha,
                     marker_kind_t shown_kind);
    void set_floating(bool on);
    /// Holds a motion until it is switched off again.
    void hold_motion(std::int32_t motion, bool on, bool restart);

    /// While `keep` lives the body is frozen in negative colours, or without `stop` keeps its own
    /// colours whatever was asked before.
    void take_along(const token_t& keep, bool stop);
    bool inverted() const;

    // Other actors

    /// Clings to `carrier`.
    void hug(actor_t& carrier, bool quick);
    void hug_now(actor_t& carrier);
    /// Drops back to its own place, if it is clinging.
    void end_hug();
    bool is_carried() const { return !current_hug.expired(); }

    /// Walks beside `leader` from now on.
    void follow(actor_t& leader);
    /// Leaves the followers standing while the token lives; null when there are none.
    [[nodiscard]] std::shared_ptr<int> pause_followers();
    void pause_followers_with(const watch_t& token, std::int32_t which);
    /// Leaves its leader's side for a move of its own while the token lives, and eases back into
    /// its place after it; null when it follows nobody.
    [[nodiscard]] std::shared_ptr<int> leave_leader();
    void place_body(bool beside, grid_point_t point);

    // Decorations

    void set_aura(const aura_entry_t& aura, bool on);
    void set_conditions(const std::vector<std::int32_t>& icons,
                        const std::vector<aura_entry_t>& auras);
    void footer_text(const wstring_t& text);
    void footer_hp(double hp, double max_hp, bool pinch);
    void set_footer(const battle::act::footer_value_t& value);
    void add_marker_hider(const watch_t& hider);

    implement_t& owner;
    const UNIT_ID unit;
    const std::int32_t cells; ///< The side of its square.
    const bool group_bit;
    const bool visible;
    /// Clear for the party and for looks that are `off_radar`. Only actors that have it stand still
    /// in stopped time, with their auras.
    const bool on_radar;
    const bool body_flag;
    const double shadow_param;

    std::shared_ptr<puppet::puppet_t> puppet; ///< Never null.
    std::shared_ptr<double> look_alpha_value;
    float base_scale_copy;      ///< The size of the present body.
    float size = 1.0f;          ///< That size against the first.
    D3DXVECTOR3 extent_offset;  ///< From the position to the centre.
    float facing_jitter = 0.0f; ///< What the body is turned by, beyond the yaw.

    watch_list_t busy_tokens; ///< Of the moves that are running.
    double carry_over = 0.0;  ///< The time that the last move had left over.
    weak_list_t<const D3DXVECTOR3> display_points;

    std::weak_ptr<suicider::node_t> fader; ///< The running fade of `set_visible`.
    std::shared_ptr<double> alpha_value;   ///< Held while `set_visible` hides the actor.
    std::shared_ptr<fader_t> request_fader;
    std::shared_ptr<floating_t> floating;
    std::weak_ptr<hug_t> current_hug;            ///< In which this actor is the one carried.
    std::shared_ptr<connect_bogey_t> bogey_link; ///< To its leader.
    weak_list_t<connect_bogey_t> bogeys;         ///< From its followers.

    marker_t radar;
    std::shared_ptr<footer_t> footer;
    std::shared_ptr<conditions_t> condition_icons;
    std::array<token_t, aura_kind_count> slots; ///< The auras, by kind.
    std::map<std::int32_t, aura_param_t> condition_map;
    aura_param_t aura_param; ///< Of the aura that was started last.

    std::vector<token_t> handles;     ///< Kept for as long as the actor lives.
    std::vector<token_t> accessories; ///< The same, for what has to go before the body does.
    std::vector<token_t> held;        ///< Kept until the next motion takes the body.

private:
    class invert_color_t;
    class stop_passive_t;
    struct dark_exemption_t;

    /// What every body needs, whatever it takes over: pose, shadow, and its own lighting.
    void fit_body(puppet::puppet_t& body, const actorinf_t& info);
    /// A model is drawn without the dark screen's light, in the scene's own ambient colour.
    void light_as_model(puppet::puppet_t& body);
    void keep_out_darkness();
    void let_in_darkness();
    void place_at_start(const unit_actor_init_t& init);
    void start_own_auras(const aura_entry_t& first);
    void fade_by_altitude(float altitude);

    void add_invert_request(const token_t& keep, bool flag);
    void add_stop_passive_request(const token_t& keep);
    /// Makes the changes of `take_along` again on a new body.
    void rebind_invert_requests(puppet::puppet_t& body);
    void rebind_stop_passive_requests(puppet::puppet_t& body);

    const actorinf_t* info_;
    std::int32_t look_id_;
    float base_scale_;
    std::weak_ptr<residuum_map_t> residua_;

    D3DXVECTOR3 position_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 center_;
    float yaw_ = 0.0f;
    float tilt_ = 0.0f;
    float scale_ = 1.0f;
    weak_list_t<const float> scale_factors_;
    std::shared_ptr<double> altitude_fade_;

    std::map<std::int32_t, token_t> keyed_state_; ///< The held motions, by number.

    // What the model's drawing changed of the device, to be given back when it ends.
    std::int32_t light_index_ = -1;
    bool light_off_ = false;
    std::uint32_t saved_ambient_ = 0;
    bool ambient_set_ = false;
    std::weak_ptr<invert_color_t> invert_color_;
    std::weak_ptr<stop_passive_t> stop_passive_;
};

} // namespace pellmar::Interface
