// The last half second of a unit that has died: its body fades, and then its actor goes.

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/command.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "core/core.h"

#include <cfloat>

namespace pellmar::Interface {
namespace {

class dead_t final : public sustained_actor_command_t {
public:
    /// Of opacity a second.
    static constexpr double fade_rate = 2.0;

    dead_t(implement_t& owner, UNIT_ID unit, bool at_once)
        : sustained_actor_command_t(owner, unit, false), at_once_(at_once)
    {
    }

private:
    void start(actor_t& actor) override
    {
        value_ = actor.add_shared_value(1.0);
        // So little that the first step ends the fade, whatever its length.
        if (at_once_ && value_)
            *value_ = DBL_MIN;
    }

    /// The fade runs on its own value: an actor that goes meanwhile does not cut it short, so
    /// what waits behind it still waits the whole fade.
    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_started() || is_finished() || !value_)
            return;
        fade(state.elapsed);
    }

    void fade(double seconds)
    {
        *value_ -= fade_rate * seconds;
        if (*value_ > 0.0)
            return;
        owner().erase_actor(unit);
        // The body may outlive the actor in a running command; it stays unseen.
        owner().core().keep(std::move(value_));
        finish();
    }

    std::shared_ptr<double> value_;
    bool at_once_;
};

} // namespace

node_ptr interface_t::dead(UNIT_ID unit, bool at_once) const
{
    return std::make_shared<dead_t>(*implement_, unit, at_once);
}

} // namespace pellmar::Interface
