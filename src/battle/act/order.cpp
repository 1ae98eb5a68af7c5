#include "battle/act/order.h"

#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

namespace pellmar::battle::act {

namespace {

/// Keeps the order's `sequence` set for exactly the length of its `issue`.
class issuing_t {
public:
    issuing_t(toppable_t& order, sequence_t& seq) : order_(order) { order_.sequence = &seq; }
    issuing_t(const issuing_t&) = delete;
    issuing_t& operator=(const issuing_t&) = delete;
    ~issuing_t() { order_.sequence = nullptr; }

private:
    toppable_t& order_;
};

} // namespace

toppable_t::toppable_t(std::int32_t mode) : mode(mode) {}

void toppable_t::enqueue(sequence_t& seq)
{
    if (!is_needed())
        return;
    Interface::interface_t& face = *seq.face;
    const bool has_units = target != 0 || !targets.empty();
    const bool chained = has_units && chain;

    anchor_t anchor;
    if (chained)
        anchor = seq.chain[target];
    if (!anchor) {
        if (target != 0 && !targets.empty())
            targets.push_back(std::exchange(target, 0));
        anchor = choose_anchor(face, has_units);
    }

    anchor_t end;
    {
        const issuing_t issuing(*this, seq);
        end = issue(face, anchor);
    }
    if (!chained || !end)
        return;
    if (target != 0)
        seq.chain[target] = end;
    for (const serial_t unit : targets)
        seq.chain[unit] = end;
}

anchor_t toppable_t::after_units(Interface::interface_t& face, Interface::lane which) const
{
    return targets.empty() ? face.nodes_of_actor(which, target)
                           : face.nodes_of_actors(which, targets);
}

anchor_t toppable_t::choose_anchor(Interface::interface_t& face, bool has_units) const
{
    if (second && has_units) {
        // The wait opens once the units' actors have come as far as they are queued now.
        auto token = std::make_shared<int>(0);
        anchor_t anchor = face.driver_b()->push(face.wait_watch(token));
        const auto which = mode == 2 ? Interface::lane::a : Interface::lane::b;
        after_units(face, which)->push(face.release(std::move(token)));
        return anchor;
    }
    if (has_units)
        return after_units(face, Interface::lane::a);
    if (second)
        return face.driver_b();
    return face.driver_a()->visit_all();
}

} // namespace pellmar::battle::act
