#pragma once

#include "corex/basic_string.h"
#include "data/info/learning.h"
#include "data/valet/valets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pellmar::Interface {
class notice_msgbox_t;
}

namespace pellmar::camp {

class system_t;

/// What of a valet can grow in the camp: its level, youriki rank, learned skills and youkon.
struct valet_state_t {
    /// The zero state, with no skills, for an id without a record. With `best_experience` the
    /// valet is read as its best expedition left it, as training counts it.
    explicit valet_state_t(std::int32_t valet_id, bool best_experience = false);

    std::int32_t level = 0;
    std::int32_t rank = 0;
    info::skill_list_t skills;
    data::youkon_t youkon{};
};

/// A valet's state before a change, and what must stay shown while the change is reported.
struct valet_growth_t {
    explicit valet_growth_t(std::int32_t valet_id, bool best_experience = false)
        : valet_id(valet_id), best_experience(best_experience), before(valet_id, best_experience)
    {
    }

    /// The notice text of what the valet gained since `before`; empty when it gained nothing.
    wstring_t report_text() const;
    /// Tells in a notice what the valet gained; with nothing to tell, lets the holders go and
    /// runs `on_close` at once, and answers empty. The holders go when the notice closes.
    std::weak_ptr<Interface::notice_msgbox_t> report(system_t& owner,
                                                     std::function<void()> on_close, float offset);
    /// Lets `holders` go, then runs `on_close`; a second run lets nothing go.
    static std::function<void()> release_then(std::vector<std::shared_ptr<void>> holders,
                                              std::function<void()> on_close);

    std::int32_t valet_id;
    bool best_experience;
    valet_state_t before;
    std::vector<std::shared_ptr<void>> holders;
};

/// Where every valet notice stands beside the menus.
inline constexpr float valet_notice_offset = -0.075f;

} // namespace pellmar::camp
