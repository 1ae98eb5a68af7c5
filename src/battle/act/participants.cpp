#include "battle/act/participants.h"

#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::act {

namespace {

/// A silenced unit says nothing.
constexpr std::int32_t silence_condition = 0x24000005;

} // namespace

namespace detail {

pre_unit_t::pre_unit_t(const unit::unit_t& unit)
    : id(unit.serial()), data_id(unit.info_id()), row(&unit.row()), flags(unit.flags.bits),
      silent(unit.has_condition(silence_condition)), veiled(unit.is_hidden()),
      veiled_now(veiled), hidden(unit.is_shrunk()), concealed(unit.is_concealed())
{
}

} // namespace detail

pre_unit_t::pre_unit_t(const unit::unit_t& unit)
    : detail::pre_unit_t(unit), area(unit.area()), shown_area(unit.area())
{
}

unit_t::unit_t(const unit::unit_t& unit) : pre_unit_t(unit) {}

void unit_t::record_hp_change(double before, double after, double reference, double change,
                              std::int32_t kind)
{
    if (!hp) {
        hp = std::make_shared<hp_ex>(before, after, reference, change, false, kind);
        return;
    }
    if (std::isnan(hp->before))
        hp->before = before;
    hp->after = after;
    hp->reference = reference;
    hp->kind = kind;
    hp->total += change;
}

void stat_change_t::record(std::int32_t before, std::int32_t after, std::int32_t new_reference,
                           std::int32_t change)
{
    if (first == no_int_value)
        first = before;
    last = after;
    reference = new_reference;
    total += change;
}

user_t::user_t(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
               const info::skillinf_t& row)
    : unit_t(unit), system(&unit.system()), settle_dir(unit.dir), lingers(lingers),
      conditions_dirty(conditions_dirty)
{
    if (row.range_grows)
        passives = unit.collect_passives(info::passive::range_growth);
    if (conditions_dirty) {
        conditions = unit.collect_conditions();
        condition_extras = condition_auras(unit);
    }
}

user_t make_user(const unit::unit_t& unit, bool lingers, bool conditions_dirty,
                 const info::skillinf_t& row)
{
    return user_t(unit, lingers, conditions_dirty, row);
}

pre_subject_t::pre_subject_t(pre_subject_t&& other, pre_unit_t* new_owner) noexcept
    : dir(other.dir), crash(std::move(other.crash)), next(std::move(other.next)),
      chained(other.chained), owner(new_owner)
{
}

pre_subject_t& pre_subject_t::operator=(pre_subject_t&& other) noexcept
{
    // The owner stays: this part still belongs to the participant that contains it.
    dir = other.dir;
    crash = std::move(other.crash);
    next = std::move(other.next);
    chained = other.chained;
    return *this;
}

subject_t::subject_t(const unit::unit_t& unit) : unit_t(unit), pre_subject_t(this) {}

subject_t::subject_t(subject_t&& other) noexcept
    : unit_t(std::move(other)), pre_subject_t(std::move(other), this),
      stats(std::move(other.stats)), mark0(other.mark0), skip(other.skip), quiet(other.quiet),
      hits(other.hits), alt_data_id(other.alt_data_id), support_unit(other.support_unit),
      alt_voice(other.alt_voice)
{
}

subject_t& subject_t::operator=(subject_t&& other) noexcept
{
    unit_t::operator=(std::move(other));
    pre_subject_t::operator=(std::move(other));
    stats = std::move(other.stats);
    mark0 = other.mark0;
    skip = other.skip;
    quiet = other.quiet;
    hits = other.hits;
    alt_data_id = other.alt_data_id;
    support_unit = other.support_unit;
    alt_voice = other.alt_voice;
    return *this;
}

pileup_t::pileup_t(const unit::unit_t& unit, stratum::dir_t dir, const stratum::grid_rect_t& from,
                   const stratum::grid_rect_t& to, std::int32_t voice_code)
    : pre_unit_t(unit), pre_subject_t(this)
{
    pre_subject_t::dir = dir;
    area = from;
    shown_area = to;
    if (voice_code != 0)
        voice_codes.push_back(voice_code);
}

pileup_t::pileup_t(pileup_t&& other) noexcept
    : pre_unit_t(std::move(other)), pre_subject_t(std::move(other), this),
      crash_timing_t(std::move(other))
{
}

pileup_t& pileup_t::operator=(pileup_t&& other) noexcept
{
    pre_unit_t::operator=(std::move(other));
    pre_subject_t::operator=(std::move(other));
    crash_timing_t::operator=(std::move(other));
    return *this;
}

} // namespace pellmar::battle::act
