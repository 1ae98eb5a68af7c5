#pragma once

#include "battle/logic/action.h"
#include "data/info/drop_tables.h"

// Stealing an item and taking money: a monster robs the party, and a companion or a monster robs
// a monster.

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle::logic {

/// Moves one item from the target to the user.
class steal_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    bool steal_from_party(act::actor_state_t& target);
    bool steal_from_enemy(act::actor_state_t& target, enemy_unit_t& enemy);
    /// Hands the item to the user, telling of it with `text_id` when a monster takes it.
    bool give_stolen_item(act::actor_state_t& target, const data::item_t& item,
                          std::int32_t text_id);

private:
    /// Whether the user would take the item, with all that it holds now.
    bool accepts(const data::item_t& item) const;
    data::item_t draw_drop(bool food_only);
};

/// Moves money from the target to the user.
class take_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    bool give_money(act::actor_state_t& target, std::int32_t amount);
};

/// The only category that a thief of food takes.
inline constexpr std::int32_t food_category = 0x21000060;

bool can_steal(const unit_t& user, const unit_t& target);
bool has_loot(const unit_t& target, const info::unitinf_t& thief_row);
/// 0 when the user can rob the target, else 1, or 2 for a boss when `flag` is 1.
std::int32_t ai_check_steal(const unit_t& user, const unit_t& target, const info::skillinf_t& row,
                            std::int32_t flag);
worth steal_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

/// The items of a category that a floor of `level` yields, from the floor's tables.
void collect_drop_candidates(std::int32_t level, std::int32_t category,
                             info::weighted_rows_t& rows);

/// How much more money the unit can hold.
std::int32_t money_room(const unit_t& unit);
bool can_take(const unit_t& user, const unit_t& target);
bool has_money(const unit_t& target, const info::skillinf_t& row);
std::int32_t ai_check_take(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth take_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
