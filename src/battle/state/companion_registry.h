#pragma once

#include "battle/fwd.h"
#include "battle/unit/follow_key.h"

#include <functional>
#include <map>
#include <optional>

namespace pellmar::battle {

/// The companions of a battle, in the order in which they follow the player. It holds them weakly:
/// one that has fallen is still here, without hit points, until the last owner lets it go.
class companion_registry_t {
public:
    /// A companion whose key is taken gets the one after the last.
    void register_unit(const valet_ptr& companion);
    /// Enters several by their keys, after all that are here.
    void register_units(std::vector<valet_ptr> companions);
    /// Enters one, and puts the order right.
    void add_to_order(const valet_ptr& companion);
    /// Puts the order right after keys have been changed.
    void normalize_order();

    /// Shows the companions until `accept` answers true, and tells whether it did. Walks may nest.
    bool any(const std::function<bool(valet_unit_t&)>& accept) const;
    void for_each(const std::function<void(valet_unit_t&)>& visit) const;
    /// All of them, as they are now.
    std::vector<valet_ptr> list(bool alive_only = false) const;
    /// The same without those that darken the floor, who are not to be commanded.
    unit_list_t collect_companions(bool alive_only) const;

    bool companions_present(bool alive_only) const;
    bool any_companion_alive() const { return companions_present(true); }
    std::int32_t count_living_companions() const;

    /// By the id of its row; null when it is not here, or with `alive_only` has fallen.
    valet_ptr find_unit(std::int32_t data_id, bool alive_only) const;
    valet_ptr by_serial(serial_t serial, bool alive_only = false) const;
    std::optional<follow_key_t> key_of(serial_t serial) const;
    /// The order for one that joins now: one above the highest, and 0 for the first.
    std::int32_t next_order() const;

    valet_ptr first_companion(bool alive_only) const;
    /// The first one, when `unit` is not a companion.
    valet_ptr next_companion(const unit_t& unit, bool alive_only) const;
    valet_ptr previous_companion(const unit_t& unit, bool alive_only) const;

private:
    using weak_valet_t = std::weak_ptr<valet_unit_t>;

    mutable std::map<follow_key_t, weak_valet_t> order_;
    mutable int walk_depth_ = 0; ///< Only the outermost walk drops the entries that have expired.
    std::map<serial_t, follow_key_t> keys_;
    std::map<std::int32_t, weak_valet_t> by_data_id_;
    std::map<serial_t, weak_valet_t> by_serial_;
};

} // namespace pellmar::battle
