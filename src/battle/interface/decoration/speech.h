#pragma once

#include "battle/interface/types.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "device/sound/voices.h"

#include <deque>
#include <map>
#include <vector>

// Units' voice lines in battle: some are said at once, others wait until their unit is free, so
// that no unit talks over itself; a line may have another unit answer it.

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

/// The lines that wait, by unit. It exists only while some unit has one, and ends by itself.
class speak_t final : public advancer::node_t, public suicider::node_t {
public:
    struct pending_speech {
        std::vector<sound::voice_t> candidates;
        responses_t responses;
    };

    explicit speak_t(core::core_t& core) : core(core) {}

    void advance(const advancer::state_t& state) override;

    /// The live one, made for `core` if there is none.
    static speak_t& obtain(core::core_t& core);
    /// The live one, or null.
    static speak_t* current();

    std::map<UNIT_ID, std::deque<pending_speech>> queues;
    core::core_t& core;
};

/// Lines 1 and 3 to 14 are said whatever the unit is doing.
bool is_immediate_voice(std::int32_t voice_no);
/// Until when the unit's next throttled line must wait, on the host's clock.
double speak_until(UNIT_ID unit);

void speak(core::core_t& core, UNIT_ID unit, std::int32_t voice_no, const responses_t& responses);
void speak_voice(core::core_t& core, const std::vector<sound::voice_t>& candidates,
                 const responses_t& responses);

} // namespace pellmar::Interface
