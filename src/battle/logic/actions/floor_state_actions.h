#pragma once

#include "battle/logic/action.h"
#include "battle/state/general_state.h"
#include "data/info/skill_row.h"

#include <optional>

// Skills that put the whole floor in a state: on the alert, silenced, lost, dark or stopped in
// time. How the states count down and end is the turn's business; these start and end them.

namespace pellmar::battle::logic {

/// An action that works on the floor as a whole, and on no target.
class global_bad_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;
};

/// What tells the alert and the silence apart.
class alert_like_traits_t {
public:
    virtual ~alert_like_traits_t() = default;

    virtual info::action_type start_type() const = 0;
    virtual info::action_type end_type() const = 0;
    virtual std::int32_t start_text() const = 0;
    virtual std::int32_t prolong_text() const = 0;
    /// Told by the countdown when the state runs out.
    virtual std::int32_t end_text() const = 0;
    virtual std::optional<alert_like_state_t>& state_slot(system_t& system) const = 0;
    virtual void append_state_suborder(act::action_t& presentation, bool on) const = 0;
};

class alert_traits_t final : public alert_like_traits_t {
public:
    static const alert_traits_t instance;

    info::action_type start_type() const override;
    info::action_type end_type() const override;
    std::int32_t start_text() const override { return 148; }
    std::int32_t prolong_text() const override { return 147; }
    std::int32_t end_text() const override { return 149; }
    std::optional<alert_like_state_t>& state_slot(system_t& system) const override;
    void append_state_suborder(act::action_t& presentation, bool on) const override;
};

class anacoustic_traits_t final : public alert_like_traits_t {
public:
    static const anacoustic_traits_t instance;

    info::action_type start_type() const override;
    info::action_type end_type() const override;
    std::int32_t start_text() const override { return 262; }
    std::int32_t prolong_text() const override { return 261; }
    std::int32_t end_text() const override { return 263; }
    std::optional<alert_like_state_t>& state_slot(system_t& system) const override;
    void append_state_suborder(act::action_t& presentation, bool on) const override;
};

/// Starts the state, or makes it last at least as long as the row says.
class alert_like_t : public global_bad_t {
public:
    alert_like_t(const action_args_t& args, const alert_like_traits_t& traits)
        : global_bad_t(args), traits(traits)
    {
    }

    bool before_compute(target_states_t& targets) override;

    const alert_like_traits_t& traits;
};

/// Ends the state at once.
class dealert_like_t : public action_t, public has_global_before_compute_t {
public:
    dealert_like_t(const action_args_t& args, const alert_like_traits_t& traits)
        : action_t(args), traits(traits)
    {
    }

    bool before_compute(target_states_t& targets) override;

    const alert_like_traits_t& traits;
};

class alert_t final : public alert_like_t {
public:
    explicit alert_t(const action_args_t& args) : alert_like_t(args, alert_traits_t::instance) {}
};

/// Silence changes what every real target carries, so each shows its conditions anew.
class anacoustic_t final : public alert_like_t {
public:
    explicit anacoustic_t(const action_args_t& args)
        : alert_like_t(args, anacoustic_traits_t::instance)
    {
    }

    bool before_compute(target_states_t& targets) override;
};

class dealert_t final : public dealert_like_t {
public:
    explicit dealert_t(const action_args_t& args) : dealert_like_t(args, alert_traits_t::instance)
    {
    }
};

class deanacoustic_t final : public dealert_like_t {
public:
    explicit deanacoustic_t(const action_args_t& args)
        : dealert_like_t(args, anacoustic_traits_t::instance)
    {
    }

    bool before_compute(target_states_t& targets) override;
};

/// Every unit rebuilds the conditions that the floor appends, and shows them anew.
void push_condition_refresh(system_t& system, act::action_t& presentation);

/// Whether `user` would rouse the floor against `target`.
bool may_rouse(const unit_t& user, const unit_t& target);

worth alert_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth anacoustic_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth dealert_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth deanacoustic_usage_test(const unit_t& user, const unit_t& target,
                              const info::skillinf_t& row);

/// Starts the loss of the map, or makes it last longer.
class loss_t final : public global_bad_t {
public:
    using global_bad_t::global_bad_t;

    bool before_compute(target_states_t& targets) override;
};

/// Sets the darkness of the user's side.
class dark_qmz_t final : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Starts the time stop, or makes it last longer.
class the_world_t final : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Brings the target down to its last hit point; the player's sacrifice is remembered.
class sacrifice_t final : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

worth loss_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
