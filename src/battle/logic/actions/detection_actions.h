#pragma once

#include "battle/logic/action.h"

#include <optional>
#include <string>
#include <string_view>

// What the map and the radar show without the party's seeing it: detection switches marker bits
// on, for good or for some turns, and jamming switches them off.

namespace pellmar::battle::logic {

/// The marker bits that mean something here.
namespace marker_bit {
enum : std::uint32_t {
    map = 1u << 0,
    traps = 1u << 3, ///< Also brings the hidden traps to light.
};
}

/// Switches the row's marker bits on; may change the party's sight.
class detector_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

    /// The AI's test: not when every bit is on already.
    static worth usable(const unit_t& user, const info::skillinf_t& row);

private:
    void reveal_traps();
    void log_detection();
};

/// Switches the row's marker bits off, for good and in the timed entries.
class jamming_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

worth detector_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

/// The longest sentence that `marker_names` makes, in UTF-16 units.
inline constexpr std::size_t marker_sentence_limit = 16383;

/// The sentence that names the kinds of thing that the mask shows; none when it names nothing.
std::optional<std::u16string> marker_names(std::uint32_t mask);

/// `pattern` with its first two string conversions ("%s", "%S" or "%ls") replaced by `first` and
/// `second`. Nothing else of it is read as a format: the patterns come from data files. The
/// result is cut at `limit` units.
std::u16string substitute_two(std::u16string_view pattern, std::u16string_view first,
                              std::u16string_view second, std::size_t limit);

/// Appends the refresh of the markers for the battle's combined mask.
void push_update_marker(act::action_t& presentation, const system_t& system);

} // namespace pellmar::battle::logic
