#pragma once

#include "data/info/growth_rows.h"
#include "data/info/passive_row.h"

#include <map>
#include <vector>

namespace pellmar::info {

struct unitinf_t;

/// A skill or passive skill that a unit has.
struct learned_skill_t {
    skill_entry_t entry{};
    std::int32_t value = 0; ///< For what a partner teaches, the member it is open to.
    bool enabled = true;

    std::int32_t id() const { return entry.skill_id; }
};
using skill_list_t = std::vector<learned_skill_t>;

/// What a unit has learned at a level and a youriki rank, in the order of its master row.
/// A rank of `open_bound` asks for every entry.
skill_list_t expand_record_list(std::int32_t id, std::int32_t level, std::int32_t rank = 0);

/// The deviltry skills that a number of companion species opens.
struct deviltry_t {
    skill_list_t skills;
    std::int32_t max = 0;                ///< The dearest one's cost, which caps the DP gauge.
    std::map<std::int32_t, float> curve; ///< DP gain rates, by the cost below which they hold.
};
deviltry_t build_deviltry_skill_list(std::int32_t species_count);

/// With every skill open: the gauge's full length and the whole curve.
const deviltry_t& full_deviltry();

/// The transformations that scale a unit's statistics.
struct mutation_t {
    bool party_mutant = false;
    bool mutant = false;
    bool great_mutant = false;
};

/// The statistics of a unit or a floor object at a level, before any bonus.
stats_t compute_base_stats(const unitinf_t& row, std::int32_t level, mutation_t mutation = {});

} // namespace pellmar::info

namespace pellmar::data {

/// Appends what the members teach one another at a level: the rows of `passive::partner_passive`
/// or `passive::partner_skill`. A party of one learns nothing.
void apply_passive_entries(info::skill_list_t& list, info::passive kind, std::int32_t level,
                           bool enabled);

/// The partner passives of a level: support skill, then the member it is open to.
using level_passive_map_t =
    std::map<std::int32_t, std::multimap<std::int32_t, const info::passiveinf_t*>>;
level_passive_map_t build_level_passive_map(std::int32_t level);

/// Whether the support skill is open to the member.
bool passive_source_has(const level_passive_map_t& map, std::int32_t source, std::int32_t member);

/// Whether it is the member who gives the support: it is listed, but not as open to them.
bool growth_allows(const level_passive_map_t& map, std::int32_t source, std::int32_t member);

} // namespace pellmar::data
