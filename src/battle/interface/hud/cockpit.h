#pragma once

#include "battle/interface/types.h"
#include "corex/basic_string.h"

#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

namespace pellmar::core {
class core_t;
}

namespace pellmar::puppet {
struct face_ex;
class puppet_t;
} // namespace pellmar::puppet

namespace pellmar::Interface {

class actor_t;
class alert_t;
class anacoustic_t;
class caption_drawer_t;
class dark_t;
class dp_drawer_t;
class dynamic_log_t;
class floor_drawer_t;
class implement_t;
class loss_t;
class manual_t;
class miasma_t;
class mp_drawer_t;
class pc_drawer_t;
class radar_t;
class scope_t;
class stable_log_t;
class tp_drawer_t;
class valet_relocater_t;
class vl_drawer_t;

struct log_entry_t {
    std::uint64_t sort_key = 0;
    wstring_t text;
};

/// The light with which the dark screen dims the field. Models are drawn without it.
struct dark_light_t {
    bool enabled = false;
    int slot = -1;
    std::uint32_t base_ambient = 0;
};

/// The HUD. Each of its elements is a node of the frame core; the cockpit decides when one is made
/// or replaced. It holds the lasting ones, and only knows of those that end themselves.
class cockpit_t : public std::enable_shared_from_this<cockpit_t> {
public:
    explicit cockpit_t(implement_t& implement);
    cockpit_t(const cockpit_t&) = delete;
    cockpit_t& operator=(const cockpit_t&) = delete;

    // The log and the manual

    /// Records a line and shows it, for longer while `watch` lives.
    void log(std::uint64_t sort_key, const wstring_t& text, const watch_t& watch = {});
    const std::vector<log_entry_t>& sorted_log_entries();
    /// The band of recent lines; null once its last line has gone.
    std::shared_ptr<dynamic_log_t> log_window() const { return log_window_.lock(); }
    /// Keeps the band out of sight, its lines waiting, while `cover` lives: the camp's menus and
    /// their descriptions over the battle stand where the lines run. The radar draws on as its
    /// mode says.
    void hide_log_while(const std::weak_ptr<const void>& cover);
    /// Opens the history; null when there is none.
    std::shared_ptr<stable_log_t> make_stable_log(bool with_cursor, std::function<void()> on_close);
    std::weak_ptr<manual_t> manual(std::function<void()> on_close);

    // Panels

    /// Makes the player's panel and gauges, the floor number and the captions anew.
    void setup_hud(std::int32_t actor_id, std::int32_t level, const gauges_t& current,
                   const gauges_t& maximum, std::int32_t floor_number);
    void push_caption(const wstring_t& title, const wstring_t& subtitle, const token_t& link,
                      bool wide);
    void radar(radar_mode mode);
    /// The cockpit's numbered indicators, each lit or not. A skill that says so puts out
    /// indicator 13 at the end of its hits on the party's character.
    std::bitset<32> indicators;
    /// What the radar shows; hidden while there is none.
    radar_mode shown_radar_mode() const;
    /// Takes a new actor onto the radar's list, if it is one that the radar shows.
    void offer_to_radar(const std::shared_ptr<actor_t>& actor);
    /// Takes the unit's actor off that list.
    void forget_unit(UNIT_ID unit);
    /// The actors that the radar may show, in the order they came.
    std::vector<std::weak_ptr<actor_t>> radar_actors() const;
    /// Grows with every change of that list.
    std::uint32_t radar_changes() const { return radar_changes_; }

    void add_valet_panel(std::int32_t actor_id, std::int32_t level, bool immediate, double hp,
                         double max_hp);
    void bind_valet(UNIT_ID unit, std::int32_t order, bool trailing, std::int32_t actor_id,
                    bool immediate);
    void remove_valet(UNIT_ID unit, bool immediate);
    /// A unit that has left the floor lets go of its panel; the panel goes with the last unit
    /// that it shows, and stays for a unit that shows it still (a companion called back afresh).
    void release_valet(UNIT_ID unit);
    std::shared_ptr<vl_drawer_t> find_valet_by_actor(std::int32_t actor_id) const;
    std::shared_ptr<vl_drawer_t> find_valet_by_unit(UNIT_ID unit) const;
    /// Every valet's panel that still lives, by actor id.
    void for_each_valet_panel(const std::function<void(vl_drawer_t&)>& visit) const;
    void request_relocation(bool immediate);
    void relocate_now(bool request, bool immediate);

    // States of the whole screen

    void scope(std::int32_t size, const watch_t& keeper, bool visible);
    void loss(bool on, bool immediate);
    /// The opacity that the loss screen leaves the panels.
    double current_loss() const;
    void dark(std::int32_t source, float level);
    dark_light_t dark_light() const;
    void alert(bool on);
    void anacoustic(bool on);
    void miasma(std::int32_t level, bool immediate);

    // Figures and pop-ups; any number of them may show at once

    /// The figure that shows, turned to `facing` (NaN leaves it as it was made), or null.
    std::shared_ptr<puppet::puppet_t> satellite(gameid::RACE_ID race, const D3DXVECTOR3& position,
                                                float scale, float facing, const string_t& motion,
                                                const puppet::face_ex& face, double total,
                                                double fade_in, double fade_out);
    void pop_exclamation(horizontal_t cell);
    void pop_item(std::int32_t object_id, horizontal_t cell, std::int32_t profile,
                  std::int32_t effect);
    /// A picture that rises from a cell, as the youkon and kotodama show.
    void pop_picture(std::int32_t picture, horizontal_t cell);
    /// The figure of a race, as a capture shows; nothing for a race without a model or sprite.
    void pop_figure(gameid::RACE_ID race, horizontal_t cell);

    // Gauges and panels. Each does nothing while its element is missing.

    void set_player_hp(double hp, double max_hp, bool immediate);
    void set_player_level(std::int32_t level);
    void set_player_portrait(std::int32_t actor_id);
    void set_mp(std::int32_t mp, std::int32_t max_mp);
    void mp_flash(std::int32_t pip);
    /// Rolls the TP gauge towards `tp`, never at once.
    void set_tp_gauge(std::int32_t tp);
    void set_dp_gauge(std::int32_t dp, bool immediate);
    void set_valet_hp(vl_drawer_t& panel, double hp, double max_hp);
    void set_valet_level(vl_drawer_t& panel, std::int32_t level);
    /// Has the marks of a kind ping again.
    void clear_radar_flag(marker_kind_t kind);

    implement_t& implement;
    core::core_t& core;

    // Null until `setup_hud`, or for the radar until it is first given a mode.
    std::shared_ptr<radar_t> radar_map;
    std::shared_ptr<pc_drawer_t> player_panel;
    std::shared_ptr<mp_drawer_t> mp_gauge;
    std::shared_ptr<tp_drawer_t> tp_gauge;
    std::weak_ptr<dp_drawer_t> dp_gauge;
    std::int32_t dp_value = 0; ///< For a DP gauge that is made later.

private:
    using valet_panels_t = std::map<std::int32_t, std::weak_ptr<vl_drawer_t>>;

    struct radar_entry_t {
        UNIT_ID unit = 0;
        std::weak_ptr<actor_t> actor;
    };

    void uncover();

    int covers_ = 0; ///< How many things lie over the log now.
    bool log_shown_ = true;
    std::vector<token_t> log_holds_; ///< Keep the log's windows out of sight.
    std::unordered_set<wstring_t> log_texts_;
    std::vector<log_entry_t> log_entries_;
    bool log_unsorted_ = false;
    std::weak_ptr<dynamic_log_t> log_window_;

    std::vector<radar_entry_t> radar_actors_;
    std::uint32_t radar_changes_ = 0;

    valet_panels_t valet_roster_;   ///< By actor id.
    valet_panels_t valet_bindings_; ///< By unit.
    std::weak_ptr<valet_relocater_t> pending_relocation_;
    std::shared_ptr<floor_drawer_t> floor_panel_;
    std::shared_ptr<caption_drawer_t> narrow_caption_;
    std::shared_ptr<caption_drawer_t> wide_caption_;

    std::weak_ptr<scope_t> scope_;
    std::weak_ptr<alert_t> alert_;
    std::weak_ptr<anacoustic_t> silence_;
    std::weak_ptr<loss_t> loss_;
    std::weak_ptr<dark_t> dark_;
    std::map<std::int32_t, float> darkness_; ///< By source.
    std::weak_ptr<miasma_t> miasma_;
};

} // namespace pellmar::Interface
