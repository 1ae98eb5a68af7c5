#pragma once

#include "data/passive/passive_table.h"

class binary_writer_t;
class tagged_value_t;

namespace pellmar::data {

/// One passive row that a condition has put on a unit. Neither pointer is ever null.
struct condition_entry_t {
    const info::passiveinf_t* row = nullptr;
    const info::conditioninf_t* condition = nullptr;
    double turns = 0; ///< Left to run; it ends below -0.1.

    std::int32_t id() const { return row->owner_id; }
};

/// What an operation on a condition table did.
struct condition_change_t {
    bool changed = false;
    std::vector<std::int32_t> ids_before; ///< Ascending; empty when nothing changed.
};

/// What bringing a condition table up to date did.
struct condition_update_t {
    bool changed = false;
    std::vector<std::int32_t> ids; ///< The conditions that stay, ascending; always filled.
};

/// What one turn does to a unit's conditions.
struct condition_tick_t {
    passive_counts_t speeds; ///< The unit's `condition_speed` rows.
    bool halved = false;     ///< It is hasted, so its turns count half; not so for sleep.
    bool frozen = false;     ///< It is a companion: what `follows_player` does not run down.
};

struct condition_move_t {
    bool moved = false;
    std::vector<std::int32_t> from_before;
    std::vector<std::int32_t> to_before;
};

/// The conditions of a unit, as the passive rows they own, in the order they were given.
class condition_table_t {
public:
    bool empty() const { return entries_.empty(); }
    std::span<const condition_entry_t> entries() const { return entries_; }
    /// Ascending, each once.
    std::vector<std::int32_t> ids() const;
    bool has(std::int32_t condition_id) const;
    bool contains(info::passive kind) const;

    /// A condition that is already there keeps the longer of the two durations. One that owns no
    /// passive rows changes nothing.
    condition_change_t add(const info::conditioninf_t& condition, double turns);
    /// Takes over one entry of another table, by the same rule.
    void insert(const condition_entry_t& entry);

    condition_change_t remove(std::int32_t condition_id);
    condition_change_t remove_curable();
    condition_change_t clear();
    /// Hands the transferable conditions over; to a companion, only those that it can have.
    condition_move_t move_transferable(condition_table_t& to, bool to_companion);

    /// Runs one condition down by a turn.
    condition_change_t tick(std::int32_t condition_id);
    /// Runs all of them down. `reported`, when given, receives the ids of those that ended and
    /// `follows_player`, ascending.
    condition_change_t advance(const condition_tick_t& tick,
                               std::vector<std::int32_t>* reported = nullptr);

    /// Brings the table up to date: an entry that has already run out goes.
    condition_update_t update_conditions();

    /// As one array.
    void store(binary_writer_t& writer) const;
    /// Conditions that the tables no longer know are dropped.
    static condition_table_t restore(const tagged_value_t& stored);

private:
    condition_change_t remove_if(const std::function<bool(condition_entry_t&)>& ends);

    std::vector<condition_entry_t> entries_;
};

/// The three places a unit's passives come from. Any may be null. When `own` is the party's table
/// and `conditions` is null, the conditions of the party's status stand in.
struct passive_sources_t {
    const passive_table_t* own = nullptr;
    const condition_table_t* conditions = nullptr;
    const append_conditions_t* appended = nullptr;
};

bool has_unit_effect(info::passive kind, const passive_sources_t& sources);
/// Shows each row as often as it applies, source by source; true when the visitor ended the walk.
/// The visitor may change the sources.
bool has_unit_effect(info::passive kind, const passive_sources_t& sources,
                     const passive_visitor_t& visit);
passive_counts_t collect_unit_effects(info::passive kind, const passive_sources_t& sources);

} // namespace pellmar::data
