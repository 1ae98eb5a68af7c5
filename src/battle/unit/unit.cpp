#include "battle/unit/unit.h"

#include "battle/logic/log_record.h"
#include "battle/logic/skill_reach.h"
#include "battle/logic/warping.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/hug.h"
#include "battle/unit/passive_queries.h"
#include "data/config/bt_config.h"
#include "data/info/ids.h"
#include "data/info/tables.h"

#include <cmath>

namespace pellmar::battle::unit {

unit_t::unit_t(const creation_t& creation)
    : object_t(creation, creation.row->size), flags(creation.flags), dir(creation.dir),
      seeds(creation.seeds), general(creation.general), hug(creation.hug)
{
}

unit_t::~unit_t() = default;

// Hit points

double unit_t::clamp_to_hp(double limit) const
{
    return is_alive() ? std::min(limit, hp()) : 0.0;
}

bool unit_t::is_in_pinch() const
{
    if (!is_alive())
        return true;
    // A maximum below 1 would make any loss look like a pinch.
    const double most = std::max(1.0, max_hp());
    return clamp_to_hp(most) / most <= btconfig_double(config::entry::pinch_ratio, 0.2);
}

void unit_t::add_general(std::int32_t amount)
{
    if ((amount < 0 && general > 0) || (amount > 0 && general < 0))
        general = 0;
    general += amount;
}

std::int32_t unit_t::take_general_points()
{
    constexpr std::int32_t default_size = 10000;
    std::int32_t size = btconfig_int(config::entry::general_point_size, default_size);
    // A point size that is not positive would divide by zero or turn the sign round.
    if (size < 1)
        size = default_size;
    const std::int64_t magnitude = std::abs(std::int64_t{general});
    if (magnitude < size)
        return 0;
    const std::int32_t sign = general < 0 ? -1 : 1;
    general = sign * static_cast<std::int32_t>(magnitude % size);
    return sign * static_cast<std::int32_t>(magnitude / size);
}

// Statistics

const info::stats_t& unit_t::compute_stat_block() const
{
    if (!stat_cache_ || stat_cache_->level != level() || stat_cache_->flags != flags) {
        const info::mutation_t mutation{
            .party_mutant = flags.has(unit_flag::party_mutant),
            .mutant = flags.has(unit_flag::mutant),
            .great_mutant = flags.has(unit_flag::great_mutant),
        };
        stat_cache_ = stat_cache_t{level(), flags,
                                   info::compute_base_stats(base_row(), level(), mutation)};
    }
    return stat_cache_->block;
}

info::stats_t unit_t::passive_stat_bonus(const info::stats_t& base) const
{
    if (!has_passive(info::passive::stat_bonus))
        return {};
    return data::passive_stat_bonus(collect_passives(info::passive::stat_bonus), base);
}

info::stats_t unit_t::total_stats() const
{
    const info::stats_t& base = compute_stat_block();
    info::stats_t total = info::add_stats(base, passive_stat_bonus(base));
    total = info::add_stats(total, equipment_bonus_for(base));
    total[info::stat::max_hp] = std::max(total[info::stat::max_hp], 1.0);
    return total;
}

// Skills

const info::skill_list_t& unit_t::skills() const
{
    if (!skills_)
        skills_ = info::expand_record_list(info_id(), level(), youriki_rank());
    return *skills_;
}

const usable_skill_list_t& unit_t::usable_skills() const
{
    // The slot of the basic attack holds whatever the unit attacks with at its level.
    constexpr std::int32_t basic_attack_slot = 0x10000001;
    const bool replaced = has_passive(info::passive::basic_attack);
    std::optional<usable_skill_list_t>& cached = usable_skills_[replaced ? 1 : 0];
    if (cached)
        return *cached;
    usable_skill_list_t list;
    for (const info::learned_skill_t& learned : skills()) {
        if (!learned.enabled)
            continue;
        info::learned_skill_t entry = learned;
        if (entry.id() == basic_attack_slot)
            entry.entry.skill_id = attack_band().skill_id;
        if (entry.id() != 0 && info::find_skillinf(entry.id()))
            list.skills.push_back(entry);
    }
    list.reach = logic::skill_reach_radius(list.skills, *this);
    cached = std::move(list);
    return *cached;
}

attack_band_t unit_t::attack_band() const
{
    // A band is made anew whenever the replacing passive comes or goes: the one kept from before
    // may stand for another level or for other passives.
    const bool replaced = has_passive(info::passive::basic_attack);
    if (replaced != attack_band_replaced_) {
        attack_band_.reset();
        attack_band_replaced_ = replaced;
    }
    std::optional<attack_band_t>& cached = attack_band_;
    if (cached)
        return *cached;

    std::int32_t skill_id = 0;
    if (replaced) {
        any_passive(info::passive::basic_attack, [&](const info::passiveinf_t& row) {
            skill_id = row.subject;
            return skill_id != 0;
        });
    }
    if (skill_id == 0) {
        if (const info::masterinf_t* master = info::find_masterinf(info_id())) {
            const std::int32_t level = highest_level();
            for (const info::skill_entry_t& entry : master->entries) {
                if (entry.skill_id != 0 && entry.from_level <= level && level < entry.until) {
                    skill_id = entry.skill_id;
                    break;
                }
            }
        }
    }
    attack_band_t band{.skill_id = skill_id, .row = info::find_skillinf(skill_id)};
    band.range_id = band.row ? band.row->range_id : logic::range_id::adjacent;
    cached = band;
    return band;
}

basic_attack_t unit_t::basic_attack() const
{
    const attack_band_t band = attack_band();
    if (!band.row)
        return basic_attack_t{.widen = true, .key = {.id = logic::range_id::self}};
    return basic_attack_t{
        .widen = band.row->widen,
        .key = {.id = band.row->range_id, .growth = range_growth(*this, *band.row)},
        .area_id = band.row->area_id,
    };
}

// Conditions

void unit_t::copy_conditions_from(const unit_t& other)
{
    data::condition_table_t& mine = conditions_for_change();
    if (&mine != &other.conditions())
        mine = other.conditions();
}

// Form

bool unit_t::set_data_row(const info::unitinf_t& row, bool /*mutant*/, bool shrunk)
{
    bool changed = &row != &this->row();
    replace_row(row);
    if (shrunk_ != shrunk) {
        shrunk_ = shrunk;
        changed = true;
    }
    if (changed)
        drop_caches();
    return changed;
}

bool unit_t::set_mutant_flag(std::uint32_t flag, bool on)
{
    if (flags.has(flag) == on)
        return false;
    flags.set(flag, on);
    drop_caches();
    return true;
}

void unit_t::drop_caches()
{
    skills_.reset();
    for (auto& list : usable_skills_)
        list.reset();
    attack_band_.reset();
    append_conditions_.reset();
}

token_t unit_t::reveal_token()
{
    token_t token = reveal_.lock();
    if (!token) {
        token = std::make_shared<int>(1);
        reveal_ = token;
    }
    return token;
}

// Holds and warps

void unit_t::release_hold()
{
    hug.reset();
    held_by.reset();
}

stratum::grid_rect_t unit_t::effective_area() const
{
    // While a warp is pending the unit stands at its destination, but belongs where it came from.
    for (auto it = pending_warps.rbegin(); it != pending_warps.rend(); ++it) {
        if (const auto warp = it->lock())
            return stratum::grid_rect_t::square(warp->from.position, size());
    }
    return area();
}

// Memory

std::int32_t unit_t::logic_mark() const
{
    logic::log_t& log = get_logic_log();
    if (log.resting != 0 && !has_passive(info::passive::slow))
        log.resting = 0;
    return log.resting;
}

xorshift64_t& unit_t::seed_stream() const
{
    logic::log_t& log = get_logic_log();
    if (!log.seed_stream) {
        constexpr int skipped_steps = 4;
        xorshift64_t stream = seeds;
        stream.discard(skipped_steps);
        log.seed_stream = stream;
    }
    return *log.seed_stream;
}

bool unit_t::can_voice(std::int32_t kind) const
{
    // Last words and the death cry come when the unit has fallen.
    if (kind != voice_kind::death && kind != voice_kind::last_words && !is_alive())
        return false;
    if (kind == voice_kind::muffled)
        return true;
    return !has_condition(condition_id::silence);
}

} // namespace pellmar::battle::unit
