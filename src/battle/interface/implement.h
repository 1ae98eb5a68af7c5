#pragma once

#include "battle/interface/actor/informer.h"
#include "battle/interface/actor/look_maker.h"
#include "battle/interface/actor/marker.h"
#include "battle/interface/interface.h"
#include "battle/interface/regard.h"
#include "core/nodes/driver.h"

#include <array>
#include <map>
#include <memory>

namespace pellmar::Interface {

/// The state of the presentation: its drivers, its actors, its camera work and the cockpit.
class implement_t final : public advancer::node_t {
public:
    using actor_map_t = std::map<UNIT_ID, std::shared_ptr<actor_t>>;

    implement_t(const std::shared_ptr<implement_t>& self, stage_t stage, interface_t& facade);
    ~implement_t() override;

    void advance(const advancer::state_t& state) override;

    const stage_t& stage() const { return stage_; }
    core::core_t& core() const { return stage_.core; }
    core::has_3d_t::implement_t& holder_3d() const { return stage_.scene.holder_3d(); }
    /// Null until the battle has built one.
    stratum::implement_t* floor() const;
    interface_t& facade() const { return facade_; }
    cockpit_t& cockpit() const { return *cockpit_; }
    const std::shared_ptr<driver::container_t>& driver_a() const { return driver_a_; }
    const std::shared_ptr<driver::container_t>& driver_b() const { return driver_b_; }

    // Actors

    /// Replaces the actor that the unit may have. Null for a record that is no
    /// `unit_actor_init_t`, names no unit, or names an unknown look.
    std::shared_ptr<actor_t> add_unit_actor(const actor_init_t& init);
    std::shared_ptr<actor_t> find_actor(UNIT_ID unit) const;
    void erase_actor(UNIT_ID unit);
    const actor_map_t& actors() const { return actors_; }
    /// Grows with every actor that is added.
    std::uint32_t added() const { return added_; }

    const action_informer_t* informer_of(UNIT_ID unit) const;
    std::weak_ptr<residuum_map_t> residua() const { return residua_; }
    /// At the end of a turn. What is left of an actor is forgotten after three.
    void age_residua();

    /// Builds a body of the look that is never shown, so that later ones find their files loaded.
    void preload(std::int32_t look_id);
    void preload(const std::vector<std::int32_t>& look_ids);
    /// The hidden body of a look that has been preloaded; null when none was built.
    const puppet::puppet_t* preloaded(std::int32_t look_id) const;
    /// Adds the images and models that the preloaded looks and the actors' bodies keep loaded:
    /// held on, they spare the next battle loading them again.
    void collect_resources(std::vector<std::shared_ptr<const void>>& list) const;

    /// Stops an actor that time stops for, if it is stopped now.
    void apply_the_world(actor_t& actor) const;
    void suppress_hp_plates(const watch_t& watched);
    /// Brings every mark and the radar's map up to date with `markers.reveal_flags`.
    void refresh_markers(bool keep_map);

    // The camera

    void set_regard(UNIT_ID unit) { regard.set(find_actor(unit)); }
    bool is_regard_following() const { return regard.is_free(); }
    D3DXVECTOR2 regard_screen_offset() const { return regard.screen_offset(); }

    // A value that is not given goes back to the floor's own, if it was changed here.
    void set_yaw(float yaw, float speed);
    void set_pitch(float pitch, float speed);
    void set_distance(float distance, float speed);
    void set_perspective0(float field_of_view, float speed);
    void set_perspective1(float aspect, float speed);
    /// Does nothing unless all three values are given.
    void set_orbit(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds);

    /// Lights the scene while `token` lives. False when no light slot is free.
    bool light(watch_t token, const D3DLIGHT9& light, double fade_in, double fade_out);

    regard_t regard;
    std::weak_ptr<actor_t> player_actor;
    marker_board_t markers;
    /// Time stands still while this lives.
    watch_t freeze_holder;

private:
    struct recent_t {
        UNIT_ID unit = 0;
        std::weak_ptr<actor_t> actor;
    };

    /// Which of the floor's values have been replaced.
    struct overrides_t {
        bool yaw = false;
        bool pitch = false;
        bool distance = false;
        bool field_of_view = false;
        bool aspect = false;
    };

    void remember(UNIT_ID unit, const std::shared_ptr<actor_t>& actor) const;

    stage_t stage_;
    interface_t& facade_;
    std::shared_ptr<driver::container_t> driver_a_;
    std::shared_ptr<driver::container_t> driver_b_;
    std::shared_ptr<cockpit_t> cockpit_;
    std::shared_ptr<residuum_map_t> residua_;
    actor_map_t actors_;
    std::uint32_t added_ = 0;
    mutable std::array<recent_t, 2> recent_; ///< The newest first.
    std::map<std::int32_t, body_t> preloaded_;
    overrides_t overrides_;
};

} // namespace pellmar::Interface
