#pragma once

#include "core/nodes/advancer.h"
#include "device/graphics/render_node.h"
#include "puppet/anime.h"
#include "puppet/locater.h"
#include "puppet/modifier_list.h"
#include "puppet/parts/holder.h"
#include "puppet/render_host.h"

#include <deque>
#include <functional>
#include <limits>
#include <optional>

class D3DTexture;

namespace pellmar::graphic {
class auto_invert_texture01_t;
}

namespace pellmar::puppet {

class puppet_t;
class shared_t;
struct anime_inf_t;
struct anime_part_t;
struct definition_t;
struct locus_param_t;

/// The kinds of body, which are also the sections of the definition file.
namespace body_kind {
inline constexpr std::int32_t sprite = 'S';
inline constexpr std::int32_t model = 'M';
inline constexpr std::int32_t effect = 'E';
} // namespace body_kind

struct render_callback_param_t {
    virtual ~render_callback_param_t() = default;
};

/// One stage of a model's drawing.
struct model_render_callback_param_t : render_callback_param_t {
    puppet_t* owner = nullptr;
    bool begins = false;    ///< Else the stage has just ended.
    std::int32_t stage = 0; ///< The `MaterialBlend` group.
    std::int32_t layer = 0;
    std::uint32_t mask = 0;
};

/// Answering true as a stage begins leaves that stage undrawn.
using render_callback_t = std::function<bool(const render_callback_param_t&)>;
using event_callback_t = std::function<void(puppet_t& owner, std::int32_t id, double value)>;

/// Where a puppet stands and how it is tinted: what its owner writes, and a clone takes over.
struct appearance_t {
    static constexpr float none = std::numeric_limits<float>::quiet_NaN();

    D3DXVECTOR3 position; ///< Of the feet.
    D3DXVECTOR3 offset;   ///< Of the body from there, in the body's own scale.
    float base_scale = 1;
    float scale_x = 1;
    float scale_y = 1;
    float draw_angle = 0;   ///< The tilt.
    float draw_lift = 0;    ///< The height that it tilts about.
    float draw_bias = none; ///< Any number keeps an image from sinking into the ground.

    modifier_list_t<D3DXCOLOR> color_sources;  ///< The darkest of each channel; alphas multiply.
    modifier_list_t<float> brightness_sources; ///< They multiply.
    modifier_list_t<double> alpha_sources;     ///< They multiply.
    modifier_list_t<float> height_max_sources; ///< The largest replaces the body's own height.
    modifier_list_t<float> height_add_sources;

    // As of the last render.
    D3DCOLOR color = 0xFFFFFFFF;
    float brightness = 1;
    float alpha = 1;
    int alpha_byte = 0;
    D3DXVECTOR3 drawn_position;
    float drawn_scale_x = 1;
    float drawn_scale_y = 1;

    /// How far the body is pulled towards the camera, in its own scale, so that what stands behind
    /// it does not cut through it.
    float height = 1;
    float height_default = 1;
    float height_override = none; ///< The running animation's.
    float height_extra = 0;       ///< The further pull of an image's glowing cells.
};

/// The working object behind a `puppet_t`: a body with its shadow, accessories, trails and face,
/// and the player of its animations. Main thread only.
class implement_t final : public advancer::node_t,
                          public render::node_t,
                          public render_param_t,
                          public appearance_t,
                          public std::enable_shared_from_this<implement_t> {
public:
    class accessory_t;
    class face_t;
    class locus_t;
    class player_t;
    class shadow_t;
    struct play_scope_t;
    using passive_t = puppet::passive_t;

    /// Without a body yet; `make_implement` gives it one.
    implement_t(puppet_t* owner, const render_host_t& host, std::int32_t kind,
                const wstring_t& name, float base_scale);
    ~implement_t() override;

    /// A puppet that looks the same and starts its passive animation anew. It has no owner and is
    /// not registered. Null when the body cannot be copied.
    std::shared_ptr<implement_t> clone() const;

    holder_t& body() const { return *body_; }
    const definition_t& definition() const { return *definition_; }
    /// Whether the last render drew it.
    bool visible() const { return visible_; }

    /// Keeps the images and models of the body, the face and the accessories loaded.
    void collect_resources(resource_list_t& list) const;

    // The frame

    void advance(const advancer::state_t& state) override;
    void render(const render::context_t& context) override;
    void render_pass(const render::pass_t& pass) override;

    /// Moves and places the body and its parts at once, without the animation player.
    void settle(double seconds);

    /// Advances `node`, while it lives, in this puppet's steps. If the puppet goes first, the core
    /// takes the node over.
    void add_step_node(const std::shared_ptr<advancer::node_t>& node);

    // Animation

    /// Starts a one-shot play that lasts at least `minimum` seconds. False when the body refuses.
    bool play(const string_t& name, face_ex face = {}, double minimum = 0);
    /// Whether a one-shot play is running.
    bool is_playing() const;
    /// Whether one is running that has no further part to come.
    bool is_held() const;
    /// Ends such a play, so that the passive animation goes on.
    void continue_held();
    /// Tells one running animation from the next; empty while none runs.
    std::weak_ptr<const void> motion_identity() const { return player_; }
    /// Catches up with what `other` plays: its one-shot play, or the passive animation that both
    /// play, to where `other` is in it. The events that `other` has passed are not fired again.
    void take_motion(const implement_t& other);

    /// Registers a request like `wish`. Unless `always_new`, one of the same name, priority and
    /// idleness that stands already is answered in its place. An empty name registers nothing.
    [[nodiscard]] std::shared_ptr<passive_t> add_passive(const passive_t& wish,
                                                         bool always_new = false);
    /// The request that is being played; null during a one-shot play.
    std::shared_ptr<passive_t> current_passive() const;
    /// The requests that stand, the one that comes first first.
    std::vector<std::shared_ptr<passive_t>> passive_requests() const;
    /// Plays the best request; with `force` from its beginning even if it is playing.
    void select_passive(bool force);

    /// Any name gives an animation: one that no definition has plays the motion of that name.
    const anime_inf_t& find_anime(const string_t& name, bool passive);
    /// What lasts as long as the running animation; null when none runs.
    play_scope_t* play_scope();

    // Looks

    /// NaN leaves the default height as it is, and makes the extra height 0.
    void set_height(float default_height, float extra_height);
    /// Brings `height` up to date now rather than at the next frame.
    void update_height();

    /// `density` is in percent. A size of 0 or less removes the shadow.
    void set_shadow(const D3DXVECTOR3& shadow_offset, float size, float density);

    /// Gives a model whose definition has a face table its faces, from "mesh\FOLDER", unless it has
    /// them already. False when it is left without.
    bool load_faces(std::u16string_view folder, std::shared_ptr<const face_fallbacks_t> fallbacks);
    face_t* face() const { return face_.get(); }

    bool inverted() const override;
    bool has_render_param() const override { return glow_spot_.has_value(); }
    spot_t render_param() const override;

    // Locators, accessories and trails

    /// Null unless the body is a model with such a frame.
    std::unique_ptr<locater_t> get_locater(const string_t& name) const;
    /// By its place among the definition's locator names.
    std::unique_ptr<locater_t> get_locater_at(int index) const;

    /// Hangs the model "mesh\NAME.x" on the slot's locator, hidden until an animation shows it. An
    /// empty name, or a slot without a locator, empties the slot.
    void set_accessory(int slot, const wstring_t& name, bool private_copy);
    void remove_accessory(int slot);
    /// Null for an empty slot.
    accessory_t* accessory(int slot) const;
    /// Starts a trail between the definition's two trail locators, of an accessory's model or,
    /// with -1, of the body.
    void begin_locus(int slot, const std::shared_ptr<const locus_param_t>& parameters);
    std::size_t locus_count() const { return loci_.size(); }

    const render_host_t render_host;
    const std::int32_t kind;
    puppet_t* owner; ///< Null once the handle is gone.
    event_callback_t event_callback;
    render_callback_t render_callback;
    modifier_list_t<bool> invert_sources; ///< The newest decides.

    /// Advances the body and its parts, without the player.
    void update_parts(double seconds);
    /// Places the body for drawing; `render` begins with it.
    void prepare_render();
    /// What the accessories are shown with; made on demand.
    std::vector<std::shared_ptr<accessory_t>>& accessories() { return accessories_; }
    /// Shows the accessory of `slot` while the running animation lasts.
    void show_accessory(int slot, const D3DXVECTOR3& translation, const D3DXVECTOR3& rotation,
                        const D3DXVECTOR3& scale);
    void hide_accessory(int slot);
    void animate_accessory(int slot, const string_t& motion, const string_t& next);
    const std::deque<std::shared_ptr<locus_t>>& loci() const { return loci_; }
    shadow_t* shadow() const { return shadow_.get(); }
    player_t* player() const { return player_.get(); }

private:
    friend std::shared_ptr<implement_t> make_implement(puppet_t*, const render_host_t&,
                                                       std::int32_t, const wstring_t&, float, bool,
                                                       bool);
    friend std::shared_ptr<implement_t>
    make_implement(puppet_t*, const render_host_t&, const wstring_t&, float, const effect_body_t&);

    /// A follow-up that stands for a moment after the play that asked for it.
    struct passive_timer_t {
        std::shared_ptr<passive_t> request;
        double countdown = 0;
    };

    void step(double seconds);
    void update_loci(double seconds);
    std::shared_ptr<locus_t> current_locus() const;
    std::unique_ptr<locater_t> locus_end(int slot, int locator) const;

    void add_default_passives();
    void compile(anime_inf_t& anime);
    bool start_anime(const anime_inf_t& anime, face_ex face);
    bool update_player(double seconds);
    bool play_part(const anime_part_t& part, bool random_phase);
    void end_anime();
    void stop_anime();

    void reduce_modifiers();
    bool on_model_stage(model_render_callback_param_t stage);

    std::weak_ptr<core::core_t> core_;
    wstring_t name_;
    std::unique_ptr<graphic::auto_invert_texture01_t> draw_guard_; ///< While a stage is drawn negative.
    std::shared_ptr<shared_t> shared_;
    definition_t* definition_;
    std::unique_ptr<holder_t> body_;
    std::unique_ptr<shadow_t> shadow_;
    std::vector<std::shared_ptr<accessory_t>> accessories_;
    std::unique_ptr<face_t> face_;
    std::deque<std::shared_ptr<locus_t>> loci_;
    std::optional<std::shared_ptr<D3DTexture>> locus_texture_; ///< The definition's, once tried.
    advancer::container_t step_nodes_;
    bool visible_ = false;
    std::optional<spot_t> glow_spot_; ///< Before the pull; only with an extra height.
    float glow_offset_ = 0;

    std::shared_ptr<player_t> player_;
    bool restarting_ = false; ///< An idle animation is starting again within this step.
    std::optional<passive_timer_t> passive_timer_;
    std::weak_ptr<passive_t> current_passive_;
    std::deque<std::weak_ptr<passive_t>> passives_;
    bool passives_dirty_ = false;
    std::shared_ptr<passive_t> stand_passive_;
    std::shared_ptr<passive_t> basic_passive_;
};

/// A sprite or model puppet, playing "STAND" or else "BASIC". A `large` model turns faster; an
/// `own_body` model gets meshes of its own.
std::shared_ptr<implement_t> make_implement(puppet_t* owner, const render_host_t& host,
                                            std::int32_t kind, const wstring_t& name,
                                            float base_scale, bool large, bool own_body = false);

/// A puppet whose body is an effect of the catalogue.
std::shared_ptr<implement_t> make_implement(puppet_t* owner, const render_host_t& host,
                                            const wstring_t& name, float base_scale,
                                            const effect_body_t& effect);

} // namespace pellmar::puppet
