#pragma once

#include "battle/logic/actions/call_actions.h"
#include "corex/random.h"

#include <map>
#include <tuple>
#include <vector>

// The skills that throw objects onto free room cells round their user: bombs, which are monsters,
// and traps. The cells are taken ring by ring from the inside out, and keep apart.

namespace pellmar::battle::act {
struct throw_record_t;
}

namespace pellmar::battle::logic {

/// Room cells by their distance from the user.
using rings_t = std::map<std::int32_t, std::vector<horizontal_t>>;

/// Where an object went, and the cells that later throws of the use keep off.
struct scatter_place_t {
    horizontal_t position;
    stratum::grid_rect_t rect;
    bool placed = false;
};

struct spot_t {
    horizontal_t cell;
    bool found = false;
};

/// The choice of cells; the kinds of object find their spot, place it and show it.
class scatter_any_t : public base_call_t, public has_global_before_compute_t {
public:
    using base_call_t::base_call_t;

    bool before_compute(target_states_t& targets) override;

protected:
    virtual void prepare(std::int32_t count) = 0;
    virtual scatter_place_t place(const info::unitinf_t& kind, horizontal_t spot) = 0;
    virtual void finish() = 0;
    virtual spot_t find_spot(const info::unitinf_t& kind, horizontal_t cell, stratum::dir_t dir);
    virtual void adjust_rings(rings_t& rings, xorshift32_t& seed);
    /// Takes out of the rings what may not be thrown at, and returns the cells to keep away from.
    virtual std::vector<horizontal_t> blocked_cells(rings_t& rings) = 0;

    /// The list of the use's throws, made on first need.
    std::vector<act::throw_record_t>& throws();
};

/// Throws bomb monsters.
class take_bomb_t final : public scatter_any_t {
public:
    using scatter_any_t::scatter_any_t;

private:
    void prepare(std::int32_t count) override;
    scatter_place_t place(const info::unitinf_t& kind, horizontal_t spot) override;
    void finish() override;
    std::vector<horizontal_t> blocked_cells(rings_t& rings) override;

    std::vector<unit_ptr> placed_;
    std::shared_ptr<int> token_;
};

/// Throws traps; id 1014 throws again at the traps of its kind that lie on the floor.
class scatter_foot_t final : public scatter_any_t {
public:
    explicit scatter_foot_t(const action_args_t& args);

private:
    struct placed_trap_t {
        lower_ptr trap;
        std::shared_ptr<int> token;
    };
    /// What flies: the effect, the thrower's kind and its side.
    using effect_t = std::tuple<std::int32_t, std::int32_t, std::uint32_t>;

    void prepare(std::int32_t count) override;
    scatter_place_t place(const info::unitinf_t& kind, horizontal_t spot) override;
    void finish() override;
    spot_t find_spot(const info::unitinf_t& kind, horizontal_t cell, stratum::dir_t dir) override;
    void adjust_rings(rings_t& rings, xorshift32_t& seed) override;
    std::vector<horizontal_t> blocked_cells(rings_t& rings) override;

    void throw_to(const scatter_place_t& target, const std::shared_ptr<int>& object_token);
    bool present_traps();
    bool reuses(horizontal_t cell) const;

    std::vector<placed_trap_t> placed_;
    std::shared_ptr<int> token_;
    std::int32_t throw_mode_ = 0;
    bool reuse_ = false;
    std::vector<horizontal_t> reuse_cells_;
    std::shared_ptr<effect_t> effect_;
};

/// Each ring from the outermost in gives a quarter of its cells, drawn at random, to the next one
/// in; cells so moved may move on.
void shift_rings_inward(rings_t& rings, xorshift32_t& seed);

worth take_bomb_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth scatter_foot_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

std::unique_ptr<action_t> make_scatter_foot(const action_args_t& args);

} // namespace pellmar::battle::logic
