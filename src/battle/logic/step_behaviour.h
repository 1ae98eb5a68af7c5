#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "data/info/passive_row.h"

namespace pellmar::battle::logic {

/// A reflex that a passive gives an enemy. Once in a round it may pick a unit to act against.
class bs_step_t {
public:
    virtual ~bs_step_t() = default;

    /// Reads the unit's passives, at the start of its thinking. When it no longer has any of the
    /// kind, what was read before stays.
    void prepare(const unit_t& unit);
    /// Whether it has never been prepared.
    bool is_pending() const { return pending_; }
    /// Whether the unit has had the passive.
    bool is_enabled() const { return enabled_; }

    /// Decides, unless it already has in this round, and returns the `target`. That is `other`, or
    /// else the first companion that will do.
    unit_ptr update(unit_t& self, unit_t& other);
    unit_ptr target() const { return target_.lock(); }
    /// The target, which it then no longer holds.
    unit_ptr take_target()
    {
        unit_ptr taken = target_.lock();
        target_.reset();
        return taken;
    }
    /// Whether the target was picked since the last `reset`.
    bool fired() const { return fired_; }
    /// After the unit has acted: a fresh target is kept for one more time, an older one dropped.
    void reset();

protected:
    enum class verdict { refuse = -1, give_up = 0, accept = 1 };

    explicit bs_step_t(info::passive kind) : kind_(kind) {}

    virtual void read_passives(const unit_t& /*unit*/) {}
    virtual bool applicable(const unit_t& self, const unit_t& other) = 0;
    virtual verdict decide(const unit_t& self, const unit_t& other) = 0;

private:
    unit_ptr pick(const unit_t& self, unit_t& other);

    info::passive kind_;
    bool pending_ = true;
    bool enabled_ = false;
    bool fired_ = false;
    double chance_ = 0;
    std::int32_t round_ = -1; ///< In which it last decided.
    std::weak_ptr<unit_t> target_;
};

/// Stepping round an opponent in a room.
class side_step_t final : public bs_step_t {
public:
    side_step_t() : bs_step_t(info::passive::side_step) {}

private:
    bool applicable(const unit_t& self, const unit_t& other) override;
    verdict decide(const unit_t& self, const unit_t& other) override;
};

/// Stepping back from an opponent, to strike from out of its reach.
class back_step_t final : public bs_step_t {
public:
    back_step_t() : bs_step_t(info::passive::back_step) {}

private:
    void read_passives(const unit_t& unit) override;
    bool applicable(const unit_t& self, const unit_t& other) override;
    verdict decide(const unit_t& self, const unit_t& other) override;

    std::vector<std::int32_t> blocking_conditions_; ///< It does not bother with who has these.
    bool first_ = false;
};

/// The way in which `self` backs away from `other`; none when they have the same centre.
stratum::dir_t back_direction(const unit_t& other, const unit_t& self);

} // namespace pellmar::battle::logic
