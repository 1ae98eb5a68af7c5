#include "battle/act/participants.h"

#include <cmath>

namespace pellmar::battle::act {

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

subject_t::subject_t(subject_t&& other) noexcept
    : unit_t(std::move(other)), pre_subject_t(std::move(other), this),
      stats(std::move(other.stats)), mark0(other.mark0), skip(other.skip), quiet(other.quiet),
      hits(other.hits), alt_data_id(other.alt_data_id), support_unit(other.support_unit),
      alt_voice(other.alt_voice), critical(other.critical), reflected(other.reflected),
      knocked_out_hit(other.knocked_out_hit), capture_kind(other.capture_kind),
      valet_return(other.valet_return), hide_marker(other.hide_marker)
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
    critical = other.critical;
    reflected = other.reflected;
    knocked_out_hit = other.knocked_out_hit;
    capture_kind = other.capture_kind;
    valet_return = other.valet_return;
    hide_marker = other.hide_marker;
    return *this;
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
