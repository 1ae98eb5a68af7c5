#pragma once

#include "data/info/learning.h"
#include "data/info/passive_row.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace pellmar::data {

struct item_t;

/// Passive rows with the number of times each applies, in the order of the passive table.
using passive_counts_t = std::map<const info::passiveinf_t*, int>;

/// Sees passive rows one by one, and ends the walk by answering true.
using passive_visitor_t = std::function<bool(const info::passiveinf_t&)>;

/// A row that applies `count` times.
struct passive_t {
    const info::passiveinf_t* row = nullptr;
    unsigned count = 1;
};

/// The passives that something has of itself: by kind, then in the order they were added.
class passive_table_t {
public:
    void add(const info::passiveinf_t& row, unsigned count = 1);
    /// Adds every row that `owner_id` owns.
    void add_rows_of(std::int32_t owner_id);
    void add_rows_of(const info::skill_list_t& learned);
    void add_all(const passive_table_t& other);

    bool empty() const { return entries_.empty(); }
    /// By kind, then in the order they were added.
    std::span<const passive_t> entries() const { return entries_; }
    std::span<const passive_t> of_kind(info::passive kind) const;
    bool contains(info::passive kind) const { return !of_kind(kind).empty(); }
    bool has_subject(info::passive kind, std::int32_t subject) const;
    /// Shows each row of the kind as often as it applies; true when the visitor ended the walk.
    bool for_each(info::passive kind, const passive_visitor_t& visit) const;
    passive_counts_t sum(info::passive kind) const;

private:
    std::vector<passive_t> entries_;
};

using shared_passive_table_t = std::shared_ptr<const passive_table_t>;

/// The passives that the floor itself gives to every real target.
using append_conditions_t = passive_table_t;

/// Those of an item's row and of its appends.
passive_table_t build_passive_map(const item_t& item);

/// Those of a unit's row and of what it has learned.
passive_table_t unit_passive_table(const info::unitinf_t& row, const info::skill_list_t& learned,
                                   bool transformed);

/// The same, and what the companion's youkon give it.
passive_table_t companion_passive_table(const info::unitinf_t& row,
                                        const info::skill_list_t& learned, bool transformed);

/// A member's: their row's, what they have learned and what they wear.
passive_table_t member_passive_table(std::int32_t member);

/// The active member's, built once for each revision and best level.
shared_passive_table_t party_passive_table();
bool is_party_passive_table(const passive_table_t* table);

/// What the `stat_bonus` rows among `counts` add to `base`.
info::stats_t passive_stat_bonus(const passive_counts_t& counts, const info::stats_t& base);

} // namespace pellmar::data
